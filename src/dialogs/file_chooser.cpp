/*
 * A modal chooser for opening a file, saving one or picking a folder. It is drawn with the kit
 * each frame and can also be answered from an answer list. The constructor takes the start folder
 * and name from a start path resolved against the working folder. Refresh rebuilds the rows and
 * their shown texts whenever the folder or filter changes: ".." first unless at root, then folders
 * and matching files. Select, Activate and Accept move through folders or finish with a full path,
 * and Describe and AnswerTaken give the lines of a headless run.
 */
#include "dialogs/file_chooser.h"

#include "base/text_encoding.h"
#include "base/utf8.h"

namespace qv {

namespace {

constexpr float kWidth = 560, kHeight = 420;
constexpr KitColour kPanel = 0xF0F0F0, kInk = 0x000000, kField = 0xFFFFFF;

std::string ParentOf(const std::string& folder) {
  size_t slash = folder.find_last_of('/');
  // A path without a slash comes back unchanged. "/a" gives "/" and "/a/b" gives "/a".
  if (slash == std::string::npos) return folder;
  return slash == 0 ? "/" : folder.substr(0, slash);
}

std::string Joined(const std::string& folder, const std::string& name) {
  // Avoids a double slash: folder "/" and name "x" give "/x".
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// File names are bytes; most are UTF-8 already, others are shown as the games' code page.
std::string Shown(const std::string& name) { return IsValidUtf8(name) ? name : Windows1252ToUtf8(name); }
std::string Quoted(const std::string& name) { return "\"" + Shown(name) + "\""; }

}  // namespace

FileChooser::FileChooser(std::string kind, ChooserMode mode, std::string caption, const std::string& filter,
                         const std::string& start, const std::string& working_folder)
    : kind_(std::move(kind)), mode_(mode), caption_(std::move(caption)), filter_text_(filter), start_(start),
      filters_(ParseFileFilters(filter)) {
  for (const FileFilter& f : filters_) filter_names_.push_back(Shown(f.description));
  // An absolute or empty start is kept as is; a relative start is joined to the working folder.
  std::string path = start.empty() || start[0] == '/' ? start : Joined(working_folder, start);
  if (mode_ == ChooserMode::kFolder) {
    folder_ = IsFolder(path) ? path : working_folder;
  } else {
    size_t slash = path.find_last_of('/');
    // A slash at position 0 means the root, so "/game.sav" gives folder "/" and name "game.sav".
    // If the folder part is not a folder, the working folder is used and the name stays empty.
    if (slash != std::string::npos && IsFolder(path.substr(0, slash ? slash : 1))) {
      folder_ = path.substr(0, slash ? slash : 1);
      name_ = path.substr(slash + 1);
    } else {
      folder_ = working_folder;
    }
  }
  // Keeps folder_ non-empty for Refresh and PathOf.
  if (folder_.empty()) folder_ = "/";
  Refresh();
}

void FileChooser::Refresh() {
  rows_.clear();
  selected_ = -1;
  if (folder_ != "/") rows_.push_back({"..", true});
  for (ListedEntry& e : ListFolder(folder_)) {
    if (!e.folder && mode_ == ChooserMode::kFolder) continue;
    // Files not matching the current filter are hidden; folders are always listed.
    if (!e.folder && !filters_.empty() && !MatchesFilter(e.name, filters_[size_t(filter_)])) continue;
    rows_.push_back(std::move(e));
  }
  // Made once per listing, not once per frame: a folder may hold thousands of entries.
  shown_rows_.clear();
  // Folders are shown with a trailing slash, except "..".
  for (const ListedEntry& e : rows_) shown_rows_.push_back(Shown(e.name) + (e.folder && e.name != ".." ? "/" : ""));
}

void FileChooser::ChooseFilter(int index) {
  // Out-of-range or unchanged indexes return early, so calling this every frame costs no refresh.
  if (index < 0 || size_t(index) >= filters_.size() || index == filter_) return;
  filter_ = index;
  Refresh();
}

std::string FileChooser::PathOf(const std::string& name) const {
  if (!name.empty() && name[0] == '/') return name;
  if (name == "..") return ParentOf(folder_);
  return Joined(folder_, name);
}

void FileChooser::Enter(const std::string& folder) {
  if (!IsFolder(folder)) return;
  // Drops one trailing slash but keeps the root "/".
  folder_ = folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
  Refresh();
}

void FileChooser::Select(int row) {
  if (row < 0 || size_t(row) >= rows_.size()) return;
  selected_ = row;
  // Selecting a folder leaves the typed name as it is.
  if (!rows_[size_t(row)].folder) name_ = rows_[size_t(row)].name;
}

void FileChooser::Activate(int row) {
  if (row < 0 || size_t(row) >= rows_.size()) return;
  // Copied because Enter's Refresh clears rows_.
  const ListedEntry entry = rows_[size_t(row)];
  if (entry.folder) return Enter(PathOf(entry.name));
  name_ = entry.name;
  Accept();
}

void FileChooser::Accept() {
  if (mode_ == ChooserMode::kFolder) {
    // In folder mode a selected folder other than ".." is the result; otherwise the current folder
    // is.
    if (selected_ >= 0 && rows_[size_t(selected_)].name != "..") return Finish(PathOf(rows_[size_t(selected_)].name));
    return Finish(folder_);
  }
  if (name_.empty()) return;
  const std::string path = PathOf(name_);
  // A typed name that is a folder is entered instead of chosen, and the name field is cleared.
  if (IsFolder(path)) {
    name_.clear();
    return Enter(path);
  }
  // Open needs an existing file, while save accepts a new name.
  if (mode_ == ChooserMode::kOpen && !IsFile(path)) return;
  Finish(path);
}

KitWindowSpec FileChooser::Arrange(KitMeasure& measure) {
  measure.LoadFont(KitFont());
  KitWindowSpec spec;
  spec.caption = Shown(caption_);
  spec.width = int32_t(kWidth);
  spec.height = int32_t(kHeight);
  return spec;
}

void FileChooser::Frame(KitFrame& frame) {
  for (const KitKey& key : frame.Keys()) {
    // Escape cancels and Enter accepts before anything is drawn.
    if (key.key == 27) Cancel();
    if (key.key == 13) Accept();
  }
  if (done_) return;
  const KitFont font;
  frame.Fill({0, 0, kWidth, kHeight}, kPanel);
  frame.Label({12, 10, kWidth - 24, 20}, Shown(folder_), font, kInk, false);
  int selected = selected_;
  const bool activated = frame.List(0, {12, 36, kWidth - 24, 252}, shown_rows_, selected);
  if (selected != selected_) Select(selected);
  if (activated) Activate(selected);
  // Activating a file row may have finished the dialog.
  if (done_) return;
  if (mode_ != ChooserMode::kFolder) {
    frame.Label({12, 302, 84, 20}, "File name:", font, kInk, false);
    std::string typed = Shown(name_);
    frame.InputLine(1, {100, 298, kWidth - 112, 26}, typed, font, kInk, kField, focus_name_);
    focus_name_ = false;
    // Comparing shown forms means only a real edit replaces name_.
    if (typed != Shown(name_)) name_ = typed;
  }
  if (!filters_.empty()) {
    int chosen = filter_;
    frame.List(2, {12, 334, 340, 74}, filter_names_, chosen);
    ChooseFilter(chosen);
  }
  const KitButtonLook look;
  if (frame.Button(3, {kWidth - 192, kHeight - 40, 84, 28}, mode_ == ChooserMode::kSave ? "Save" : "OK", look))
    Accept();
  if (frame.Button(4, {kWidth - 96, kHeight - 40, 84, 28}, "Cancel", look)) Cancel();
}

void FileChooser::Answer(const std::optional<std::string>& answer) {
  // A missing answer or "cancel" finishes with an empty result, which means cancel.
  Finish(answer && *answer != "cancel" ? *answer : "");
}

std::string FileChooser::Describe() const {
  std::string line = kind_ + " " + Quoted(caption_);
  if (mode_ != ChooserMode::kFolder) line += " " + Quoted(filter_text_);
  return line + " " + Quoted(start_);
}

// An empty result reads "cancel", matching what Answer accepts.
std::string FileChooser::AnswerTaken() const { return result_.empty() ? "cancel" : Quoted(result_); }

}  // namespace qv
