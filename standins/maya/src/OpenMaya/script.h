#pragma once
// The command language: splitting text into statements of words.

#include <string>
#include <vector>

namespace standin_maya_script {

struct Word {
    std::string text;
    bool quoted = false;
};

struct Statement {
    std::vector<Word> words;
    int line = 1;  // where the statement starts
};

struct ParseResult {
    std::vector<Statement> statements;
    std::string error;  // empty when the whole text was read
    int errorLine = 0;
};

// Splits `text` into statements ending with ';'. Words are separated by white space; "..." is
// one word with C escapes; // and /* */ start comments. With `requireTerminator`, a last
// statement without ';' is an error.
ParseResult parseScript(const std::string& text, bool requireTerminator);

}  // namespace standin_maya_script
