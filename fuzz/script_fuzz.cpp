// The scripted player's script of any text: a script taken has steps that
// name their lines in order and carry what their kind needs; a refused one
// says which line.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "main_client/script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Start({
      {"round",
       fuzz::BytesOf("# a round\nwait CLIENTINITANSWER\nclick 320 400\nwait BEGINPLAYANSWER 5000\n"
                     "rclick 10 20\nkey F1\nkey ESCAPE\nframes 3\nshot round.png\n")},
      {"boxes", fuzz::BytesOf(
                    "expect-box Restoring\ndialog check 1008;uncheck 1006;press 1\nkill\nclose\n")},
  });
  return 0;
}

// The text is built from pointer and size, so NUL bytes in the input stay in the script instead of
// ending it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptStep> steps;
  std::string error;
  if (!ParseScript(text, &steps, &error)) {
    // rfind with position 0 tests only the start of the string, so this is a prefix check.
    FUZZ_CHECK(error.rfind("line ", 0) == 0, "a script refused with \"%s\"", error.c_str());
    return 0;
  }
  int line = 0;
  for (const ScriptStep& step : steps) {
    // Starting from 0, this asks for line numbers of at least 1 that strictly rise: 2, 3, 7
    // passes, while two steps on one line fail.
    FUZZ_CHECK(step.line > line, "step lines out of order");
    line = step.line;
    FUZZ_CHECK(DescribeStep(step).rfind("line " + std::to_string(step.line) + ": ", 0) == 0,
               "a step described as \"%s\"", DescribeStep(step).c_str());
    switch (step.kind) {
      case StepKind::Wait:
      case StepKind::Shot:
      case StepKind::ExpectBox: FUZZ_CHECK(!step.text.empty(), "a step without its text"); break;
      case StepKind::Key: {
        UINT key = 0;
        char character = 0;
        // Looks the name up again, so the stored virtualKey must agree with the name kept in the
        // step.
        FUZZ_CHECK(KeyByName(step.text, &key, &character) && key == step.virtualKey,
                   "a key step of an unknown key");
        break;
      }
      case StepKind::Dialog: {
        std::string why;
        FUZZ_CHECK(ValidDialogSteps(step.text, &why), "a dialog step of bad steps");
        break;
      }
      case StepKind::Frames: FUZZ_CHECK(step.frames >= 0, "%d frames", step.frames); break;
      default: break;
    }
  }
  return 0;
}
