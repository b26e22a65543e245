/*
 * Cuts a script line into words in one left-to-right scan; after an unterminated quote, the words
 * finished before it stay in the list.
 */
#include "script/ScriptTokens.h"

namespace vm {

std::string tokenizeScriptLine(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
      // Quotes may open in the middle of a word: path:"A B"/C is one word.
      if (line[i] != '"') {
        word += line[i++];
        continue;
      }
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size()) {
          char e = line[i++];
          word += e == 'n' ? '\n' : e;
          continue;
        }
        word += c;
      }
      if (!closed) return "unterminated quote";
    }
    // An empty pair of quotes still adds a word, which lets a script expect empty text.
    words.push_back(std::move(word));
  }
  return {};
}

}  // namespace vm
