// tolvek-data: lists, checks, exports, imports and salvages the groups of a
// data folder, on the program's own codecs and safe save.
#include "tools/tool.h"

namespace {

class ProcessOutput : public ToolOutput {
public:
    void Write(Stream stream, std::string_view bytes, bool utf8Text) override { WriteStream(stream, bytes, utf8Text); }
    bool IsTerminal(Stream stream) override { return ::IsTerminal(stream); }
};

}  // namespace

int main(int argc, char** argv) {
    ProcessOutput output;
    return RunTool(Utf8Arguments(argc, argv), output);
}
