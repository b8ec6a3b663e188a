// document/objects/properties_object.h: docPropriété, the author, title, dates and other descriptions of a document.
#pragma once

#include <variant>

#include "document/objects/document_object.h"
#include "ooxml/package/package_interface.h"
#include "runtime/time/date_time.h"

namespace zo {

/// Writes go straight to the package, and cannot be undone; they leave the document changed. Dates are local here, and
/// UTC there.
class CDocProprieteVM final : public CObjetDocument<CDocProprieteVM, ETypeModele::DocPropriete, std::monostate> {
public:
    void Attache(IDocument* document) { CObjetDocument::Attache(document, {}); }

    CXString sGetTexte(EProprieteDocument propriete) const;
    /// False, and nothing written, when the document's package refuses the value: as when the part that holds the
    /// property is kept as bytes that could not be read, beside which no second may be made.
    bool bSetTexte(EProprieteDocument propriete, const CXString& texte);
    STDateHeure GetDate(EProprieteDocument propriete) const;
    /// False, and nothing written, when the date in UTC lies outside the years 1 to 9999, which the package cannot
    /// write: one near either end that the local zone carries across it; or when the package refuses it, as
    /// `bSetTexte`. The empty date clears the property.
    bool bSetDate(EProprieteDocument propriete, STDateHeure date);

    void vReinitialise(const STAppel&) override {}

private:
    CValeurVM Lit(EProprieteDocument propriete) const;
    /// Whether the package gives that date as a day with no time of day.
    bool bJourSansHeure(EProprieteDocument propriete) const;
    /// False when the document's package refuses the value. An object bound to no document writes nothing, and is
    /// not refused.
    bool bEcrit(EProprieteDocument propriete, const CValeurVM& valeur);
};

}  // namespace zo
