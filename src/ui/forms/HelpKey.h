#pragma once

#include <cstdint>
#include <functional>

class QWidget;

// F1 on a window without a button panel (whose panel answers F1 itself) opens the
// window's help topic: the one the function gives, or by default the window's
// "HelpContextID" property. A control that takes F1 for itself keeps it.
void OpenHelpOnF1(QWidget& window, std::function<std::int32_t()> topic = {});
