/*
 * Splits command text into statements in one pass from left to right. At each position the loop
 * skips white space or a comment, closes the statement at a semicolon, or reads one quoted or bare
 * word into the statement being built. Statements already finished stay in the result when an
 * error stops the pass, so a caller has to test the error text before using them.
 */
#include "script.h"

namespace standin_maya_script {

ParseResult parseScript(const std::string& text, bool requireTerminator) {
    ParseResult r;
    Statement current;
    int line = 1;
    bool started = false;
    size_t i = 0;
    const size_t n = text.size();
    // A statement without words is dropped, so ";;" yields nothing. Clearing the flag lets the
    // next word set the line of its own statement.
    auto finish = [&]() {
        if (!current.words.empty()) {
            r.statements.push_back(current);
        }
        current = Statement();
        started = false;
    };
    while (i < n) {
        char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n') {
                ++i;
            }
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            int startLine = line;
            i += 2;
            while (i + 1 < n && !(text[i] == '*' && text[i + 1] == '/')) {
                line += text[i] == '\n' ? 1 : 0;
                ++i;
            }
            if (i + 1 >= n) {
                r.error = "Unterminated comment";
                r.errorLine = startLine;
                return r;
            }
            i += 2;
        } else if (c == ';') {
            finish();
            ++i;
        } else {
            if (!started) {
                // The line is taken at the first word, so blank lines and comments before a
                // statement do not count as its start.
                current.line = line;
                started = true;
            }
            Word w;
            if (c == '"') {
                int startLine = line;
                w.quoted = true;
                ++i;
                bool closed = false;
                while (i < n) {
                    char d = text[i];
                    if (d == '"') {
                        closed = true;
                        ++i;
                        break;
                    }
                    if (d == '\n') {
                        r.error = "Unterminated string";
                        r.errorLine = startLine;
                        return r;
                    }
                    if (d == '\\' && i + 1 < n) {
                        char e = text[i + 1];
                        // Any escape other than n, t and r stands for the character itself, which
                        // is how a quote or a backslash gets into a string.
                        w.text += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
                        i += 2;
                        continue;
                    }
                    w.text += d;
                    ++i;
                }
                if (!closed) {
                    r.error = "Unterminated string";
                    r.errorLine = startLine;
                    return r;
                }
            } else {
                // The branches above have already taken every character that would stop this loop
                // at once, so it reads at least one and the outer loop moves on.
                while (i < n) {
                    char d = text[i];
                    // A quote ends a bare word without needing a space: ab"c d" gives the two
                    // words ab and c d.
                    if (d == ' ' || d == '\t' || d == '\r' || d == '\n' || d == ';' || d == '"') {
                        break;
                    }
                    // A single slash stays in the word, so a/b is one word, while a//b is a
                    // followed by a comment.
                    if (d == '/' && i + 1 < n && (text[i + 1] == '/' || text[i + 1] == '*')) {
                        break;
                    }
                    w.text += d;
                    ++i;
                }
            }
            current.words.push_back(w);
        }
    }
    // For "a; b" this reports an error at the line of b when a terminator is required, with a
    // already in the result; otherwise b becomes the second statement.
    if (!current.words.empty()) {
        if (requireTerminator) {
            r.error = "Syntax error: missing ';'";
            r.errorLine = current.line;
            return r;
        }
        finish();
    }
    return r;
}

}  // namespace standin_maya_script
