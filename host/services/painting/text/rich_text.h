// host/services/painting/text/rich_text.h: the renderer of formatted texts.
#pragma once

#include "abi/painting/rich_text.h"

namespace zo::host {

/// Its layouts depend on no device, and are delivered before the request returns.
Ref<IContexteDessinateurHTML> newRichTextContext();

}  // namespace zo::host
