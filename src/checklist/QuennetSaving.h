#pragma once

// Saving a check list with its company, and the question asked before a changed check
// list closes. No widgets: messages go through the program's message service.

#include <functional>

class clsQNTData;
class clsTRS;

namespace checklist {

// Carries the record into its study and writes the study to the library: over its row
// when it came from there, else as a new company (later saves then update that one).
// Answers whether the company was written; a blank ticker or name is refused first.
bool SaveQuennet(clsTRS& trs, const clsQNTData& record);

// Whether a check list may close: at once when nothing changed, else as the user
// answers the save question (Yes closes only when the save succeeds).
bool MayCloseQuennet(bool dirty, const std::function<bool()>& save);

} // namespace checklist
