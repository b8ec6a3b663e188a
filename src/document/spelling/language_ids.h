// document/spelling/language_ids.h: from a language tag to the identifier that the host's components take.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zo {

class CXError;
class IGestionnaireUnicode;

/// The parts of a tag; at least one, which may be empty.
std::vector<std::u16string_view> DecoupeSurTiret(std::u16string_view etiquette);

/// That of a tag's language and region; 0 when it is not known. Without the host's component, only the platform's own
/// languages are.
uint32_t nIdLangueDe(std::u16string_view etiquette, IGestionnaireUnicode* unicode);

/// Whether the host knows a tag. When it says that it does not, the error is `LangueInconnue`.
bool bVerifieCodeLangue(std::u16string_view etiquette, CXError* erreur);

}  // namespace zo
