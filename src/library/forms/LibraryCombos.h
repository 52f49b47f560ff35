#pragma once

class QComboBox;

// The drop-down lists of the exchanges and data sources of CurrentLibrary, in name
// order, each entry with its id as item data. Errors reach the caller.
void FillExchangeCombo(QComboBox& combo);
void FillDataSourceCombo(QComboBox& combo);
