#pragma once
// Screen facts the program tests.
namespace pel {

// The primary screen's logical dots per inch, horizontally (96 when there is no screen).
int screenLogicalDpiX();

} // namespace pel
