#pragma once
// The ad layer's debug-log line: "Quillora: " + message, through Quillora's switch (a disabled log writes
// one notice and then nothing). Usable before Quillora exists: the line is then written directly.
#include <string>
#include <string_view>

void QuilloraLog(std::string_view message);

// Values as the layer writes them into its log lines: "True"/"False", and numbers without trailing zeros.
std::string QuilloraText(bool value);
std::string QuilloraText(double value);
std::string QuilloraText(float value);
