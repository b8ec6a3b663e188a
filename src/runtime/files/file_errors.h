// runtime/files/file_errors.h: how a failed file operation is reported.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/files.h"
#include "runtime/errors/message_ids.h"

namespace zo {

class CXError;

/// Replaces `erreur` by a failure with a system error number, a message, and the file as its parameter. The
/// messages about locks also take a range.
void SignaleErreurFichier(CXError& erreur, uint32_t erreurSysteme, std::optional<EMessage> message,
                          std::u16string_view fichier, uint64_t debut = 0, uint64_t longueur = 0);
void TraceHandleFichier(CXError& erreur, const CFichierSysteme& fichier);
/// Reports the thread's last error as a failed write.
void SignaleErreurEcriture(CXError& erreur, std::u16string_view nom, const CFichierSysteme& fichier, EAcces acces);

}  // namespace zo
