// The failure answer of the opening's account errors.
#include "shell/kits/server_exchanges.h"

namespace server_kit {

void FailAccount(CComm* ch, int32_t* state, int32_t sendFailure, const char* answerCommand,
                 int code, DbNames names, Held held) {
  BeginFail(ch, answerCommand, DbErrorName(code, names == DbNames::kWithNoProperty));
  ToFailure(ch, state, sendFailure, held);
}

}  // namespace server_kit
