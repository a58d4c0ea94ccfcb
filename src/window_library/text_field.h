// One-line text field, edited in place.
#pragma once

#include <string>

// Edits text in a sunken field at (x, y, w, h) (h at least 19) until Enter or Esc.
// Returns the edited text after Enter, the initial text after Esc. The field stays drawn.
std::string TextField(int x, int y, int w, int h, const std::string& text);

// The choices of a text field beyond the plain one (all off: the plain field).
struct TextFieldOptions {
    // Also types the code page 437 letters of 128 and above that the font draws (à, é, ü ...).
    bool Cp437Letters = false;
    // Keys::Untypable (a character the program cannot hold) ends the edit, so the caller
    // can tell it; the field returns the text typed so far.
    bool StopAtUntypable = false;
    // The text starts selected as a whole (the plain field selects a non-empty text).
    bool SelectText = true;
};
enum class TextFieldEnd { Enter, Esc, Untypable };
// The field with options; end, when given, receives how the edit ended.
std::string TextField(int x, int y, int w, int h, const std::string& text, const TextFieldOptions& options,
                      TextFieldEnd* end);

// The part of buffer that a one-line editor shows in a field limit pixels wide with the
// caret after character caret (0 = before the first). first receives the 1-based index
// of the first character shown. The text field and the input box scroll by this rule.
std::string VisibleText(const std::string& buffer, int caret, int limit, int& first);

// Pixels from the start of the shown text to the caret: the width of characters first
// to caret (0 when caret < first).
int CaretOffset(const std::string& buffer, int first, int caret);

// The state of a one-line editor: the text, the caret (characters before it) and
// whether the whole text is selected.
struct LineEditor {
    std::string Buffer;
    int Caret = 0;
    bool Selected = false;
};

// The caret keys of both line editors (Left, Right, Home, End, Del); true when the key
// was one of them and the field must be redrawn.
bool ApplyCaretKey(LineEditor& editor, const std::string& key);
// Typing (Backspace and the printable characters 32..126, with cp437Letters also the
// bytes of 128 and above that have a glyph): a selected text is replaced or cleared as a
// whole. True when the field must be redrawn.
bool ApplyTypingKey(LineEditor& editor, const std::string& key, bool cp437Letters = false);
