// The latency meter's steps of the opening exchange.
#include "shell/kits/client_exchanges.h"

#include "shell/ui/status_line.h"

namespace client_kit {

void StampBeginSent() { StampSendTime(); }
void ReadBeginLatency() { UpdateLatencyMeter(); }

}  // namespace client_kit
