// The failure tables of the client tests: a case of a bad answer, the
// closing exchanges' cases every client shares, and the checks of the fatal
// box a failure ends with.
#pragma once

#include <string>
#include <vector>

#include "tests/server_harness/server_answers.h"

namespace harness {

// A bad answer: where the client waits for it (the game's own points), the
// text delivered, the client's failure text, and the server's errormsg the
// box shows (null: none).
template <class At>
struct FailureCase {
  At at;
  std::string text;
  std::string client;
  const char* server;
};

// Adds the failures of the opening exchanges: a wrong or refused
// "CLIENTINITANSWER" (init), and a wrong, refused, balance-less or negative
// "BEGINPLAYANSWER" (begin).
template <class At>
void AddOpeningFailureCases(std::vector<FailureCase<At>>* cases, At init, At begin) {
  cases->insert(
      cases->end(),
      {
          {init, OkAnswer("BEGINPLAYANSWER"),
           "CLIENTINITANSWER: Invalid answerstring: wanted CLIENTINITANSWER", nullptr},
          {init, FailAnswer("CLIENTINITANSWER", "DB_INVALID_DATA_ERR"),
           "WAITCLIENTINIT: Answer != ok", "DB_INVALID_DATA_ERR"},
          {begin, WrongAnswer(), "WAITBEGINPLAY: Invalid answerstring: wanted BEGINPLAYANSWER",
           nullptr},
          {begin, FailAnswer("BEGINPLAYANSWER", "DB_CUSTOMER_NOT_FOUND_ERR"),
           "WAITBEGINPLAY: Answer != ok", "DB_CUSTOMER_NOT_FOUND_ERR"},
          {begin, OkAnswer("BEGINPLAYANSWER"), "WAITBEGINPLAYANSWER: Can't find tag MONEYAMOUNT",
           nullptr},
          {begin, BeginAnswer("-1.000000"), "WAITBEGINPLAYANSWER: Can't get moneyAmount", nullptr},
      });
}

// Adds the failures of a "CLIENTINITANSWER" of the balance and the bet
// limits (initAnswer, whose smallest bet is $5): each tag missing, or no
// amount, and limits that are not a smallest bet above zero and a largest at
// least as large.
template <class At>
void AddInitBetFailureCases(std::vector<FailureCase<At>>* cases, At init,
                            const std::string& initAnswer) {
  const std::string money = "WAITCLIENTINITANSWER: Can't get moneyamount";
  const std::string minBet = "WAITCLIENTINITANSWER: Can't get minBet";
  const std::string maxBet = "WAITCLIENTINITANSWER: Can't get maxBet";
  cases->insert(cases->end(),
                {
                    {init, WithoutTags(initAnswer, "MONEYAMOUNT"),
                     "WAITCLIENTINITANSWER: Can't find tag MONEYAMOUNT", nullptr},
                    {init, WithTags(initAnswer, "MONEYAMOUNT", "lots"), money, nullptr},
                    {init, WithTags(initAnswer, "MONEYAMOUNT", "nan"), money, nullptr},
                    {init, WithoutTags(initAnswer, "MINBET"),
                     "WAITCLIENTINITANSWER: Can't find tag MINBET", nullptr},
                    {init, WithTags(initAnswer, "MINBET", "5.001"), minBet, nullptr},
                    {init, WithTags(initAnswer, "MINBET", "0"), minBet, nullptr},
                    {init, WithoutTags(initAnswer, "MAXBET"),
                     "WAITCLIENTINITANSWER: Can't find tag MAXBET", nullptr},
                    {init, WithTags(initAnswer, "MAXBET", "inf"), maxBet, nullptr},
                    {init, WithTags(initAnswer, "MAXBET", "4"), maxBet, nullptr},
                });
}

// Adds the failures of the closing exchanges: a wrong or refused
// "ENDPLAYANSWER" after a round (end) and after a quit (quit, refused with
// quitRefusal), and of "CLIENTEXITANSWER" (exit).
template <class At>
void AddClosingFailureCases(std::vector<FailureCase<At>>* cases, At end, At quit, At exit,
                            const char* quitRefusal = "no") {
  const std::string wrong = WrongAnswer();
  // clang-format off
  cases->insert(cases->end(), {
      {end, wrong, "WAITENDPLAYANSWER: Invalid answerstring: wanted ENDPLAYANSWER", nullptr},
      {end, FailAnswer("ENDPLAYANSWER", "no"), "WAITENDPLAYANSWER: Answer != ok", "no"},
      {quit, wrong, "WAITENDPLAYQUITANSWER: Invalid answerstring: wanted ENDPLAYANSWER", nullptr},
      {quit, FailAnswer("ENDPLAYANSWER", quitRefusal), "WAITENDPLAYQUITANSWER: Answer != ok",
       quitRefusal},
      {exit, wrong, "WAITCLIENTEXITANSWER: Invalid answerstring: wanted CLIENTEXITANSWER", nullptr},
      {exit, FailAnswerWithoutError("CLIENTEXITANSWER"), "WAITCLIENTEXITANSWER: Answer != ok",
       nullptr},
  });
  // clang-format on
}

// Exactly one box was shown: the fatal box with the client's text and the
// server's (null: none).
void ExpectFatalBox(const std::string& client, const char* server);
// No fatal box was shown (each box shown is named in the failure).
void ExpectNoFatalBox();

}  // namespace harness
