#pragma once

#include <QString>

#include <array>

// The low-price window's choices: 0-3 the candidate low prices, 4 a price typed as Other.
namespace LowPriceChoice {

constexpr int Other = 4;
constexpr int Choices = 5;

// The choices' captions, 0 to 4.
QString caption(int choice);

// A candidate low price in tenths, one text wherever it shows (the back page and the
// low-price window): the stored single's own value, so 23.05 stored as 23.0499992 is 23.0.
QString candidateText(float price);

struct Opening {
    int choice = 0;
    QString otherText; // the Other box's text; empty when it stays empty
};

// The choice selected on opening: the one given (0-4), else the first candidate equal
// to the selected price, else Other holding that price; choice 0 while no price is
// selected.
Opening openingChoice(int given, float selected, const std::array<float, 4>& candidates);

// The Other box on leaving it: the number with two decimals, "0.00" when it is none.
QString otherBoxText(const QString& typed);
// The price a text of the Other box stands for, when it is a number.
bool otherPrice(const QString& text, double& price);

} // namespace LowPriceChoice
