#include "test/transcript_diff.h"

#include <algorithm>
#include <vector>

namespace quel::walkthrough {
namespace {

constexpr std::size_t context = 3;
// The first difference is looked for among this many lines of each text
// from where they part: enough for any one hunk, and quick however long
// the transcripts are.
constexpr std::size_t window = 400;
// A play that went another way differs to its end: the first lines of what
// went and what came say where, and the hunk stops after these many of each.
constexpr std::size_t longest_block = 12;

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

enum class Edit { same, removed, added };

// The edits that turn a into b, longest common subsequence first.
std::vector<Edit> edits(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
  const std::size_t n = a.size(), m = b.size();
  std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  std::vector<Edit> result;
  std::size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a[i] == b[j]) {
      result.push_back(Edit::same), ++i, ++j;
    } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
      result.push_back(Edit::removed), ++i;
    } else {
      result.push_back(Edit::added), ++j;
    }
  }
  return result;
}

std::string range(std::size_t first, std::size_t count) {
  return std::to_string(count == 0 ? first : first + 1) + "," + std::to_string(count);
}

}  // namespace

std::string first_difference(std::string_view accepted, std::string_view actual, std::string_view accepted_label,
                             std::string_view actual_label) {
  if (accepted == actual) return {};
  const auto a_all = lines_of(accepted);
  const auto b_all = lines_of(actual);
  std::size_t start = 0;
  while (start < a_all.size() && start < b_all.size() && a_all[start] == b_all[start]) ++start;
  std::string header = "--- " + std::string(accepted_label) + "\n+++ " + std::string(actual_label) + "\n";
  if (start == a_all.size() && start == b_all.size()) return header + "(the texts differ only in their last line end)\n";

  const std::size_t from = start - std::min(start, context);
  const std::vector<std::string_view> a(a_all.begin() + static_cast<long>(from),
                                        a_all.begin() + static_cast<long>(std::min(a_all.size(), start + window)));
  const std::vector<std::string_view> b(b_all.begin() + static_cast<long>(from),
                                        b_all.begin() + static_cast<long>(std::min(b_all.size(), start + window)));
  const std::vector<Edit> script = edits(a, b);
  // The hunk ends where more than twice the context of equal lines follows.
  std::size_t end = 0, same_run = 0, last_change = 0;
  for (std::size_t k = 0; k < script.size(); ++k) {
    if (script[k] != Edit::same) {
      last_change = k;
      same_run = 0;
    } else if (++same_run > 2 * context && k > last_change) {
      break;
    }
    end = k + 1;
  }
  end = std::min(end, last_change + 1 + context);
  // The lines of each changed block: the removed ones first, then the
  // added ones, and of each the first few only.
  std::string body;
  std::size_t i = 0, j = 0, shown_a = 0, shown_b = 0;
  bool cut = false;
  for (std::size_t k = 0; k < end && !cut;) {
    if (script[k] == Edit::same) {
      body.append(" ").append(a[i++]).append("\n"), ++j, ++k, ++shown_a, ++shown_b;
      continue;
    }
    std::vector<std::string_view> removed, added;
    for (; k < end && script[k] != Edit::same; ++k) {
      if (script[k] == Edit::removed) removed.push_back(a[i++]);
      else added.push_back(b[j++]);
    }
    cut = removed.size() > longest_block || added.size() > longest_block ||
          static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n')) > 3 * longest_block;
    for (std::size_t r = 0; r < std::min(removed.size(), longest_block); ++r, ++shown_a) {
      body.append("-").append(removed[r]).append("\n");
    }
    for (std::size_t d = 0; d < std::min(added.size(), longest_block); ++d, ++shown_b) {
      body.append("+").append(added[d]).append("\n");
    }
  }
  std::string hunk = "@@ -" + range(from, shown_a) + " +" + range(from, shown_b) + " @@\n" + body;
  const bool more = cut || !std::equal(a_all.begin() + static_cast<long>(from + i), a_all.end(),
                                       b_all.begin() + static_cast<long>(from + j), b_all.end());
  if (more) hunk += "(more differences follow)\n";
  return header + hunk;
}

}  // namespace quel::walkthrough
