#pragma once
// The file and folder choosers: a folder's entries to walk through, a name to type, the
// game's filters. Paths are the file system's bytes; the window shows them as UTF-8.
#include <string>
#include <vector>

#include "dialogs/dialog_window.h"
#include "dialogs/file_filter.h"
#include "platform/folder_listing.h"

namespace qv {

enum class ChooserMode { kOpen, kSave, kFolder };

class FileChooser final : public DialogWindow {
 public:
  // `start` names the file (or, for folders, the folder) to begin with; a relative one
  // is taken from `working_folder`.
  FileChooser(std::string kind, ChooserMode mode, std::string caption, const std::string& filter,
              const std::string& start, const std::string& working_folder);

  KitWindowSpec Arrange(KitMeasure& measure) override;
  void Frame(KitFrame& frame) override;
  bool Done() const override { return done_; }
  void Cancel() override { Finish(""); }
  void Answer(const std::optional<std::string>& answer) override;
  std::string Describe() const override;
  std::string AnswerTaken() const override;

  const std::string& Folder() const { return folder_; }
  // The rows shown: ".." first where there is a parent, then folders ("name/") and the
  // files the chosen filter lets through.
  const std::vector<ListedEntry>& Rows() const { return rows_; }
  void ChooseFilter(int index);
  void Enter(const std::string& folder);
  // A row clicked: a file's name goes to the name line.
  void Select(int row);
  // A row double-clicked: folders open, files are chosen.
  void Activate(int row);
  // OK: the typed name (a folder opens), or in folder mode the folder.
  void Accept();
  void SetName(std::string name) { name_ = std::move(name); }
  // The path chosen; empty when cancelled.
  const std::string& Result() const { return result_; }

 private:
  void Finish(std::string result) {
    result_ = std::move(result);
    done_ = true;
  }
  std::string PathOf(const std::string& name) const;
  void Refresh();

  std::string kind_;
  ChooserMode mode_;
  std::string caption_, filter_text_, start_;
  std::vector<FileFilter> filters_;
  std::vector<std::string> filter_names_;  // the descriptions as shown
  int filter_ = 0;
  std::string folder_;
  std::string name_;
  std::vector<ListedEntry> rows_;
  std::vector<std::string> shown_rows_;  // rows_ as the list shows them
  int selected_ = -1;
  std::string result_;
  bool done_ = false;
  bool focus_name_ = true;
};

}  // namespace qv
