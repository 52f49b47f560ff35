#pragma once

#include <QValidator>

class QLineEdit;

// Every one-line text box of the program drops the characters below 0x20 (and DEL) from
// what is typed or pasted into it, as the file readers drop them (OneLineText): a pasted
// NUL or line break never reaches the library, a window title or a caption. Multi-line
// boxes (the note) are no line edits and keep their line breaks and tabs.

// The box's text without control characters, the cursor kept after what it followed.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// From now on each line edit of the application gets the validator when it is first
// polished, unless it holds a validator of its own or was handed to a typing filter
// (LeaveToTypingFilter). Once per application; later calls do nothing.
void InstallOneLineEntries();

// The box's changes go as they came to a typing filter that refuses a change bringing a
// character its format cannot take as a whole (a pasted row with its tabs), which a
// dropped tab would let through as one run of digits.
void LeaveToTypingFilter(QLineEdit& box);
