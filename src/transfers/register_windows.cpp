// The windows of the stock transfers, by the names the main window's
// commands and the other windows open them with.
#include "app/WindowRegistry.h"

// Stock transfers and item-to-item withdrawal.
