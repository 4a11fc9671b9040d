#include "frontends/web/web_backend.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frontends/screen/screen_model.h"

// The page's side of the screen and the keyboard, in web/quel.js. Cells go
// over as 32-bit numbers: the character in the low 21 bits, then four bits
// of foreground colour and three of background.

// clang-format off
EM_JS(void, quel_page_show, (const std::uint32_t* cells, int column, int row, int cursor_shape,
                             const std::uint32_t* scrolled, int scrolled_rows, const char* text, int bells), {
  Module.page.show(cells, column, row, cursor_shape, scrolled, scrolled_rows, UTF8ToString(text), bells);
});
// A key from the queue, -2 when none is waiting, -1 when the game is to end.
EM_JS(int, quel_page_take_key, (), { return Module.page.take_key(); });
EM_ASYNC_JS(int, quel_page_wait_for_key, (), { return await Module.page.wait_for_key(); });
EM_ASYNC_JS(void, quel_page_pause, (int milliseconds), { await Module.page.pause(milliseconds); });
EM_ASYNC_JS(void, quel_page_tone, (int hertz, int milliseconds), { await Module.page.tone(hertz, milliseconds); });
// clang-format on

namespace quel {
namespace {

constexpr int no_key_waiting = -2;

bool is_blank(const ScreenModel& model, int row) { return model.row_text(row).empty(); }

class WebBackend : public ConsoleBackend {
 public:
  WebBackend() {
    model_.on_scrolled_out = [this](const ScreenRow& row) { keep(row); };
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
    for (int row = 2; row <= last; ++row) keep_screen_row(row);
    model_.clear_window();
  }

  void set_colours(int foreground, int background) override { model_.set_colours(foreground, background); }
  void set_cursor_shape(std::uint16_t shape) override { model_.set_cursor_shape(shape); }
  void restore_cursor() override { model_.restore_cursor(); }
  bool is_monochrome() const override { return false; }

  std::optional<int> read_key() override {
    int key = quel_page_take_key();
    if (key == no_key_waiting) {
      show();
      key = quel_page_wait_for_key();
    }
    if (key < 0) return std::nullopt;
    return key;
  }

  void delay(int milliseconds) override {
    show();
    if (milliseconds > 0) quel_page_pause(milliseconds);
  }

  void tone(int hertz, int milliseconds) override {
    show();
    quel_page_tone(hertz, milliseconds);
  }

  void flush() override { show(); }

 private:
  void keep(const ScreenRow& row) {
    for (const Cell& cell : row) scrolled_.push_back(packed(cell));
  }

  void keep_screen_row(int row) {
    for (int column = 1; column <= screen_columns; ++column) scrolled_.push_back(packed(model_.cell(column, row)));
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

  void show() {
    for (int row = 1; row <= screen_rows; ++row) {
      for (int column = 1; column <= screen_columns; ++column) {
        cells_[(row - 1) * screen_columns + (column - 1)] = packed(model_.cell(column, row));
      }
    }
    quel_page_show(cells_.data(), model_.screen_column(), model_.screen_row(), model_.cursor_shape(),
                   scrolled_.data(), static_cast<int>(scrolled_.size() / screen_columns), new_text_.c_str(),
                   model_.bells - bells_shown_);
    bells_shown_ = model_.bells;
    scrolled_.clear();
    new_text_.clear();
  }

  ScreenModel model_;
  std::array<std::uint32_t, screen_columns * screen_rows> cells_{};
  std::vector<std::uint32_t> scrolled_;
  std::string new_text_;
  int bells_shown_ = 0;
};

}  // namespace

std::unique_ptr<ConsoleBackend> make_web_backend() { return std::make_unique<WebBackend>(); }

}  // namespace quel
