/*
 * Creates a Rova window and loads it before handing it out.
 */
#include "RovaWindows.h"

#include "frmRova.h"

RovaWindow* RovaWindows::newRova()
{
    auto* window = new frmRova;
    window->load();
    return window;
}
