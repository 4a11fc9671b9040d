#include "frontends/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frontends/screen/fitted_screen.h"
#include "frontends/screen/screen_model.h"

// The page's side of the screen and the keyboard, in web/quel.js. Cells go
// over as 32-bit numbers: the character in the low 21 bits, then four bits
// of foreground colour and three of background; rows of `width` cells, the
// status row first, and the cursor's column and row from 1 (row 0: none).

// clang-format off
EM_JS(void, quel_page_show, (const std::uint32_t* cells, int width, int rows, int column, int row, int cursor_shape,
                             const std::uint32_t* scrolled, int scrolled_rows, const char* text, int bells), {
  Module.page.show(cells, width, rows, column, row, cursor_shape, scrolled, scrolled_rows, UTF8ToString(text), bells);
});
// How many columns of the screen's font the page has room for.
EM_JS(int, quel_page_columns, (), { return Module.page.columns(); });
// A key from the queue, -2 when none is waiting, -1 when the game is to end.
EM_JS(int, quel_page_take_key, (), { return Module.page.take_key(); });
// A key, -1 when the game is to end, -3 when the page's width changed, -4
// once the player has typed nothing for a while or the page is being left.
EM_ASYNC_JS(int, quel_page_wait_for_key, (), { return await Module.page.wait_for_key(); });
// Both answer the milliseconds still to wait when the page's width changed, else 0.
EM_ASYNC_JS(int, quel_page_pause, (int milliseconds), { return await Module.page.pause(milliseconds); });
EM_ASYNC_JS(int, quel_page_tone, (int hertz, int milliseconds), { return await Module.page.tone(hertz, milliseconds); });
// clang-format on

namespace quel {
namespace {

constexpr int no_key_waiting = -2;
constexpr int width_changed = -3;
constexpr int player_idle = -4;  // no key for a while, or the page is being left
constexpr int window_rows = screen_rows - 1;

bool is_blank(const ScreenModel& model, int row) { return model.row_text(row).empty(); }

bool is_blank(const ShownRow& row) {
  return std::all_of(row.cells.begin(), row.cells.end(), [](const Cell& c) { return c.character == U' '; });
}

// A row that went from the output window into the page's scrollback.
struct KeptRow {
  ScreenRow cells;
  bool continues = false;
};

class WebBackend : public ConsoleBackend {
 public:
  WebBackend() {
    model_.on_scrolled_out = [this](const ScreenRow& row, bool continues) { scrolled_.push_back({row, continues}); };
  }

  void set_window(Window window) override { model_.set_window(window); }

  void write(std::string_view text) override {
    model_.write(text);
    if (model_.window() == Window::output) note_new_text(text);
  }

  void go_to(int column, int row) override { model_.go_to(column, row); }
  int cursor_column() const override { return model_.cursor_column(); }
  int cursor_row() const override { return model_.cursor_row(); }

  // What was on the output window stays readable above the new screen.
  void clear_window() override {
    int last = screen_rows;
    while (last >= 2 && is_blank(model_, last)) --last;
    for (int row = 2; row <= last; ++row) scrolled_.push_back({model_.screen_row_cells(row), model_.row_continues(row)});
    // Whatever the new screen begins with, it is no more of their paragraph.
    paragraphs_ended_ = scrolled_.size();
    model_.clear_window();
  }

  void set_colours(int foreground, int background) override { model_.set_colours(foreground, background); }
  void set_cursor_shape(std::uint16_t shape) override { model_.set_cursor_shape(shape); }
  void restore_cursor() override { model_.restore_cursor(); }
  bool is_monochrome() const override { return false; }

  std::optional<int> read_key() override {
    int key = quel_page_take_key();
    if (key == no_key_waiting) {
      do {
        show();
        key = quel_page_wait_for_key();
        if (key == player_idle && idle_task_) std::exchange(idle_task_, {})();
      } while (key == width_changed || key == player_idle);
    }
    if (key < 0) return std::nullopt;
    return key;
  }

  void delay(int milliseconds) override {
    show();
    if (milliseconds > 0) pause_from(quel_page_pause(milliseconds));
  }

  void tone(int hertz, int milliseconds) override {
    show();
    pause_from(quel_page_tone(hertz, milliseconds));
  }

  void flush() override { show(); }
  void set_idle_task(std::function<void()> task) override { idle_task_ = std::move(task); }

 private:
  // The rest of a pause that a change of the page's width broke into, with
  // the screen shown again at the new width.
  void pause_from(int milliseconds_left) {
    while (milliseconds_left > 0) {
      show();
      milliseconds_left = quel_page_pause(milliseconds_left);
    }
  }

  // The text a screen reader is to read out: what the game wrote since the
  // page last showed the screen, as characters, with rub-outs taken back.
  void note_new_text(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
      char32_t character = 0;
      if (const std::size_t length = utf8_length(text, at, character)) {
        new_text_.append(text.substr(at, length));
        at += length - 1;
        continue;
      }
      const auto byte = static_cast<unsigned char>(text[at]);
      if (byte == '\b') {
        take_back_last_character();
      } else if (byte == '\n') {
        new_text_.push_back('\n');
      } else if (byte >= 0x20) {
        append_utf8(new_text_, pc_character(byte));
      }
    }
  }

  void take_back_last_character() {
    if (new_text_.empty() || new_text_.back() == '\n') return;
    while (!new_text_.empty() && (static_cast<unsigned char>(new_text_.back()) & 0xC0) == 0x80) new_text_.pop_back();
    if (!new_text_.empty()) new_text_.pop_back();
  }

  // The screen as the page has room for it: 80 columns as they are, or on
  // a narrower page the game's paragraphs wrapped again to its width. The
  // rows that scrolled away go to the page's scrollback, fitted alike;
  // on a narrow page a paragraph that goes on into the output window waits
  // for its last row and is shown with the window meanwhile.
  void show() {
    const int width = std::clamp(quel_page_columns(), 1, screen_columns);
    std::vector<SourceRow> sources;
    for (const KeptRow& row : scrolled_) sources.push_back({&row.cells, row.continues});
    for (int row = 2; row <= screen_rows; ++row) sources.push_back({&model_.screen_row_cells(row), model_.row_continues(row)});
    std::size_t held = scrolled_.size();
    if (width < screen_columns) held = std::max(paragraph_start(sources, scrolled_.size()), paragraphs_ended_);

    const auto first_shown = sources.begin() + static_cast<std::ptrdiff_t>(held);
    const FittedRows gone = fit_rows(std::vector<SourceRow>(sources.begin(), first_shown), width, std::nullopt);
    scrolled_cells_.clear();
    for (const ShownRow& row : gone.rows) pack(row, width, scrolled_cells_);

    std::optional<RowPlace> cursor;
    if (model_.screen_row() >= 2) {
      cursor = RowPlace{scrolled_.size() - held + static_cast<std::size_t>(model_.screen_row() - 2), model_.screen_column() - 1};
    }
    const FittedRows window = fit_rows(std::vector<SourceRow>(first_shown, sources.end()), width, cursor);
    screen_cells_.clear();
    pack(fit_status_row(model_.screen_row_cells(1), width), width, screen_cells_);
    // Every row of the window is shown, the page scrolling to the newest:
    // rows wrapped again may make more than the window's 24, and those
    // beyond the text and the cursor are left out.
    std::size_t shown_rows = std::min<std::size_t>(window.rows.size(), window_rows);
    for (std::size_t row = shown_rows; row < window.rows.size(); ++row) {
      if (!is_blank(window.rows[row]) || (window.cursor && window.cursor->row == row)) shown_rows = row + 1;
    }
    for (std::size_t row = 0; row < shown_rows; ++row) pack(window.rows[row], width, screen_cells_);

    int cursor_column = model_.screen_column();
    int cursor_row = 1;
    if (model_.screen_row() >= 2) {
      cursor_column = window.cursor ? window.cursor->column + 1 : 0;
      cursor_row = window.cursor ? static_cast<int>(window.cursor->row) + 2 : 0;
    }
    quel_page_show(screen_cells_.data(), width, static_cast<int>(shown_rows) + 1, cursor_column, cursor_row,
                   model_.cursor_shape(), scrolled_cells_.data(), static_cast<int>(gone.rows.size()), new_text_.c_str(),
                   model_.bells - bells_shown_);
    bells_shown_ = model_.bells;
    scrolled_.erase(scrolled_.begin(), scrolled_.begin() + static_cast<std::ptrdiff_t>(held));
    paragraphs_ended_ = 0;
    new_text_.clear();
  }

  // A row of `width` cells, its fill after its text.
  static void pack(const ShownRow& row, int width, std::vector<std::uint32_t>& cells) {
    const auto wide = static_cast<std::size_t>(width);
    for (std::size_t at = 0; at < wide; ++at) cells.push_back(packed(at < row.cells.size() ? row.cells[at] : row.fill));
  }

  ScreenModel model_;
  std::vector<KeptRow> scrolled_;    // since the page last showed the screen, and a paragraph held back
  std::size_t paragraphs_ended_ = 0;  // the first so many of them end their paragraphs
  std::vector<std::uint32_t> screen_cells_;
  std::vector<std::uint32_t> scrolled_cells_;
  std::string new_text_;
  int bells_shown_ = 0;
  std::function<void()> idle_task_;
};

}  // namespace

std::unique_ptr<ConsoleBackend> make_web_backend() { return std::make_unique<WebBackend>(); }

}  // namespace quel
