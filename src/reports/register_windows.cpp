// The report parameter windows, by the names the main window's Reports
// menu opens them with.
#include "app/WindowRegistry.h"
