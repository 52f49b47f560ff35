#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The comparison worksheet's choices in section PVX of the settings file. The file is
// outside input: a value out of its range reads as the default.

inline constexpr int PVXRowCount = 21;

// Line23 0..2 and Line27, Line28 0..6; anything else (missing included) 0.
std::int16_t ReadLine23Option();
std::int16_t ReadLine27Option();
std::int16_t ReadLine28Option();
// "True" or "False" in any case; anything else False.
bool ReadUseWeights();
// The stored weights text; the empty text when missing.
QString ReadWeights();
// Per row, circled unless its character of Xs is "X" (a missing character circles).
std::array<bool, PVXRowCount> ReadRowCircleStatuses();

// The row's digit of a weights text, 0..5; nothing for a missing character or any
// other character (such a row is still circled, and scores no points).
std::optional<int> WeightDigit(const QString& weights, int row);
