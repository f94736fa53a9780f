#pragma once
// What the drawn frame shows a person, read from the record the off-screen renderer keeps of
// what it drew (the renderer --snapshot writes its frames with), not from where the parts were
// placed: every text as its letters came out (after any shrinking to fit), every shape, picture
// and glyph, with the element each belongs to and the part of the frame it was drawn in.
//
// Only what shows counts: what is drawn after the last thing that covers the whole screen (a
// popup's dimmed backdrop), cut to the scroll view that clips it. A frame's faults:
//  - a text drawn over another text;
//  - a text past its button (when it sits on one), past the panel its box lies in, or past
//    the screen;
//  - a button that draws neither a caption nor a glyph or picture;
//  - a screen or popup that draws nothing but its way back (a popup that a panel of the screen
//    covers, as the reward shown over the popup that gave it, is judged by what covers it);
//  - a number with nothing beside it in its panel that says what it counts (a text of letters
//    or a picture);
//  - the sky or the world drawn after the interface began;
//  - a picture slot drawn blank: a framed square box (rim and face) with nothing drawn on it, no
//    picture, no words, no mark, that is no control (a control's own look is judged as a control);
//  - a caption broken inside a word: a line that ends in the middle of a word of letters, or
//    inside a word of katakana, or before a mark that never begins a line (a small kana, the
//    long-vowel bar, closing punctuation).
// A number is said only by a picture of about its size (an icon beside it, a badge under it): a
// backdrop or a card that merely holds it says nothing.
//
// A popup's leftovers are judged over three frames (DrawnElements): what the screen drew before
// it opened, while it was up, and after it closed. What was first drawn while it was up and is
// still drawn once it is gone stayed behind.
#include <set>
#include <string>
#include <vector>

namespace framecheck {

struct Fault {
    std::string key;     // what is wrong and where, by element paths: the same on every run
    std::string detail;  // what is drawn there (its words, its pixels), for the reader
};

// The faults of the frame as it would be drawn now at the screen's size.
std::vector<Fault> InspectDrawnFrame();

// The interface elements the frame shows now, by path, whatever covers them.
std::set<std::string> DrawnElements();

// What `popup` left behind: drawn in `after` (once it closed) and `during` (while it was up), not
// in `before` (before it opened), each the outermost such element, in the popups' layer (the tree
// `popup` lies in) or in a tree the screen did not draw before.
std::vector<Fault> Leftovers(const std::string& popup, const std::set<std::string>& before,
                             const std::set<std::string>& during, const std::set<std::string>& after);

}  // namespace framecheck
