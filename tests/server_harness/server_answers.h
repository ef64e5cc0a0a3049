// The server's answers as a client test writes them: tag lists as texts, the
// "ok" and "fail" answers, the opening answers every table sends, and texts
// with a tag left out or given another value.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace harness {

// Name/value tags in order, as a test builds an answer up.
using Tags = std::vector<std::pair<std::string, std::string>>;

// The text of the tags.
std::string TagsText(const Tags& tags);
// The command and an "ok" answer, as tags to add to.
Tags OkTags(const char* command);
// The command with an "ok" answer and nothing else.
std::string OkAnswer(const char* command);
// The command with a "fail" answer and the server's errormsg.
std::string FailAnswer(const char* command, const char* error);
// The command with a "fail" answer and no errormsg.
std::string FailAnswerWithoutError(const char* command);
// An "ok" of another command than any client awaits.
std::string WrongAnswer();
// "CLIENTINITANSWER" with the balance and the bet limits (as "%f" texts).
std::string InitAnswer(const char* money, const char* minBet, const char* maxBet);
// "CLIENTINITANSWER" with the balance alone.
std::string InitAnswer(const char* money);
// "BEGINPLAYANSWER" with the balance.
std::string BeginAnswer(const char* money);

// The text with the nth tag of that name (0 the first) left out, or given
// another value; the text as it was when there is no such tag.
std::string WithoutTag(const std::string& text, const char* name, int nth = 0);
std::string WithTag(const std::string& text, const char* name, const std::string& value,
                    int nth = 0);
// The text with every tag of that name left out, or given another value.
std::string WithoutTags(const std::string& text, const char* name);
std::string WithTags(const std::string& text, const char* name, const std::string& value);

}  // namespace harness
