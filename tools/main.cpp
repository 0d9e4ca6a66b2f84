// tolvek-data: lists, checks, exports, imports and salvages the groups of a
// data folder, on the program's own codecs and safe save.
#include "tools/tool.h"

#ifndef _WIN32
#include <csignal>
#endif

namespace {

class ProcessOutput : public ToolOutput {
public:
    StreamWrite Write(Stream stream, std::string_view bytes, bool utf8Text) override {
        return WriteStream(stream, bytes, utf8Text);
    }
    bool IsTerminal(Stream stream) override { return ::IsTerminal(stream); }
};

}  // namespace

int main(int argc, char** argv) {
#ifndef _WIN32
    // A reader that goes away is a failed write like any other, as on Windows.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    ProcessOutput output;
    return RunTool(Utf8Arguments(argc, argv), output);
}
