#pragma once

namespace pel {

class App;

// The program's entry: loading window, command line, start window. The lesson menu
// runs it again to go back to the identification box.
void Main(App& app);

} // namespace pel
