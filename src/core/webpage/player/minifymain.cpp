// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// corvanta_minify KIND INPUT OUTPUT: writes INPUT (KIND "script" or
// "style") without its comments and indentation to OUTPUT (see minify.h),
// only when that changes OUTPUT. Fails, naming the place, on a source it
// cannot read to the end.

#include "minify.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: corvanta_minify script|style INPUT OUTPUT\n";
        return 2;
    }
    const std::string kind = argv[1];
    std::ifstream input(argv[2], std::ios::binary);
    if (!input) {
        std::cerr << "corvanta_minify: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::ostringstream read;
    read << input.rdbuf();
    std::string error;
    const std::string result = kind == "style" ? corvanta::minify::style(read.str(), error)
                                               : corvanta::minify::script(read.str(), error);
    if (!error.empty()) {
        std::cerr << argv[2] << ": " << error << "\n";
        return 1;
    }
    std::ifstream existing(argv[3], std::ios::binary);
    if (existing) {
        std::ostringstream old;
        old << existing.rdbuf();
        if (old.str() == result)
            return 0;
    }
    std::ofstream output(argv[3], std::ios::binary | std::ios::trunc);
    output << result;
    if (!output) {
        std::cerr << "corvanta_minify: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
