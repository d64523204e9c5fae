/*
 * Checks the error window against a fake frame. Arrange reports the caption and the fixed size.
 * Each Frame call lays out the memo and buttons, then reacts to the keys and clicks placed on the
 * fake frame beforehand. The window edits the memo string it was given, so Clear shows up in the
 * caller's own string, and Copy puts that text on the fake clipboard as UTF-8. Done and
 * AbortRequested give the outcome after a frame.
 */
#include <gtest/gtest.h>

#include "fake_kit_frame.h"
#include "platform/error_window.h"

namespace qv {
namespace {

// A fresh memo and fake frame for one window; each case builds its own, so queued input does not
// carry over between cases.
struct Opened {
  std::string memo = "\n___________________________________________\nfirst";
  test::FakeKitFrame frame;
};

TEST(ErrorWindowTest, HasTheFixedSizeCaptionAndButtons) {
  Opened r;
  ErrorWindow window(r.memo, true, KitFont{"mono.ttf", 0, 12});
  KitWindowSpec spec = window.Arrange(r.frame);
  EXPECT_EQ(spec.caption, "Error Messages");
  EXPECT_EQ(spec.width, 499);
  EXPECT_EQ(spec.height, 361);
  window.Frame(r.frame);
  ASSERT_EQ(r.frame.memos.size(), 1u);
  EXPECT_EQ(r.frame.memos[0].text, r.memo);
  std::vector<std::string> captions;
  for (const auto& b : r.frame.buttons) captions.push_back(b.text);
  EXPECT_EQ(captions, (std::vector<std::string>{"&Abort", "&Ignore", "&Copy", "C&lear"}));
  EXPECT_FLOAT_EQ(r.frame.buttons[2].rect.x, 328);

  Opened fatal;
  // When ignoring is not allowed the Ignore button is left out, so three buttons remain.
  ErrorWindow no_ignore(fatal.memo, false, {});
  no_ignore.Frame(fatal.frame);
  EXPECT_EQ(fatal.frame.buttons.size(), 3u);
}

struct CloseCase {
  const char* name;
  bool allow_ignore;
  std::vector<KitKey> keys;
  std::set<int> clicks;
  bool done;
  bool abort;
};

// Every case opens a new window, queues its keys and clicks, runs one frame and reads the result.
// A window still open reads as abort requested; here only the ignore routes give false.
TEST(ErrorWindowTest, ButtonsAndKeysClose) {
  const CloseCase cases[] = {
      {"enter aborts", true, {{13}}, {}, true, true},
      {"ignore button", true, {}, {2}, true, false},
      {"alt+I ignores", true, {{'I', true}}, {}, true, false},
      {"I alone does nothing", true, {{'I', false}, {0, false, 'i'}}, {}, false, true},
      {"no ignore when not allowed", false, {{'I', true}}, {2}, false, true},
      {"alt+A aborts", false, {{'A', true}}, {}, true, true},
      {"copy stays open", true, {{'C', true}}, {3}, false, true},
  };
  for (const CloseCase& c : cases) {
    Opened r;
    ErrorWindow window(r.memo, c.allow_ignore, {});
    r.frame.keys = c.keys;
    r.frame.clicks = c.clicks;
    window.Frame(r.frame);
    EXPECT_EQ(window.Done(), c.done) << c.name;
    EXPECT_EQ(window.AbortRequested(), c.abort) << c.name;
  }
  Opened closed;
  ErrorWindow window(closed.memo, true, {});
  window.Cancel();  // the close box
  EXPECT_TRUE(window.AbortRequested());
}

TEST(ErrorWindowTest, CopyTakesTheListAsUtf8AndClearEmptiesIt) {
  Opened r;
  r.memo += " \xe9";
  ErrorWindow window(r.memo, true, {});
  r.frame.clicks = {3};
  window.Frame(r.frame);
  // Copy turns the code page byte at the end into its two-byte UTF-8 form on the clipboard.
  EXPECT_EQ(r.frame.clipboard, "\n___________________________________________\nfirst \xc3\xa9");
  // Frames are taken one at a time, and NextFrame starts a new one before the Clear click is
  // queued.
  r.frame.NextFrame();
  r.frame.clicks = {4};
  window.Frame(r.frame);
  // Clear empties the caller's string itself and leaves the window open.
  EXPECT_EQ(r.memo, "");
  EXPECT_FALSE(window.Done());
}

}  // namespace
}  // namespace qv
