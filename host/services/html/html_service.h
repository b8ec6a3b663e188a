// host/services/html/html_service.h: the stand-in for "UtilHTML".
#pragma once

#include "abi/host_html.h"

namespace zo::host {

Ref<IUtilHTML> makeHtmlService();

}  // namespace zo::host
