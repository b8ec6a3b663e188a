// document/formats/list_definitions.h: adds lists to a document, replaces and removes them, as steps of its history.
//
// Every function takes the locks that it needs.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "document/formats/format_target.h"

namespace zo {

/// The identifiers of its lists, in their order.
std::vector<int32_t> ListeNumerotations(IDocument& document);
/// The list as it is now, free of its document; null without one.
Ref<CTableNiveaux> pclCopieNumerotation(const CCibleFormat& liste);

/// Answers the new list's identifier; nothing when the history refuses the step.
std::optional<int32_t> AjouteNumerotation(IDocument& document, Ref<CTableNiveaux> modele);
/// Gives a list other levels, without changing those that share its definition. False when there is no such list,
/// and when the history refuses the step.
bool bRemplaceNumerotation(IDocument& document, int32_t id, Ref<CTableNiveaux> modele);

/// What asking to remove a list comes to.
enum class ESuppressionListe : uint8_t {
    Supprimee,  ///< A step of the history.
    Absente,    ///< There is no such list: nothing is removed, and no step recorded.
    Utilisee,   ///< A paragraph or a style uses it: it stays.
    Refusee,    ///< The history refuses the step, as it does while another is under way: the list stays.
};
/// Removes a list that nothing uses.
ESuppressionListe eSupprimeNumerotationInutilisee(IDocument& document, int32_t id);
/// One step for each. False when the history refuses one.
bool bSupprimeNumerotationsInutilisees(IDocument& document);

}  // namespace zo
