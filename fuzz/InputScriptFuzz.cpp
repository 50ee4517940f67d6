// The input-script parser: any text parses or names its first bad line, and the steps it gives
// come in line order with times that are numbers.
#include <cmath>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<Beatbound::ScriptStep> steps;
    std::string error;
    if (!Beatbound::ParseInputScript(Fuzz::Text(data, size), steps, error)) {
        Fuzz::Require(error.starts_with("line "), "a refused script names its line");
        return 0;
    }
    int line = 0;
    for (const Beatbound::ScriptStep& step : steps) {
        Fuzz::Require(step.line > line, "steps come in line order");
        Fuzz::Require(std::isfinite(step.time), "step times are numbers");
        line = step.line;
    }
    return 0;
}
