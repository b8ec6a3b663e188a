// ooxml/package/properties.h: the parts that hold a document's author, title, dates and so on.
#pragma once

#include "ooxml/tree/container.h"
#include "ooxml/tree/part.h"

namespace zo {

class CPaquetDocx;
class CValeurVM;
enum class EProprieteDocument : int32_t;

/// One property, of any of the thirteen types. Its text comes first; elements within it (the keywords of each
/// language) are kept after it, until the value is set. Attributes other than its language are dropped.
class CElementPropriete final : public CElementDecrit<CElementPropriete, ETypeElement::Variable, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    explicit CElementPropriete(ETypeElement type) : CElementDecrit(type) {}

    std::string texte;  ///< UTF-8.
    std::string langue;

    /// A text, or for the three dates a date and time in UTC, which is empty when the text is no date.
    CValeurVM GetValeur() const;
    /// False, and no change, when the value cannot be converted; throws `std::bad_alloc`, with no change, when memory
    /// runs out for it.
    bool SetValeur(const CValeurVM& valeur);

    void vLitAttributs(const STNomLu& nom, std::string_view valeur) override;
    void vAjouteTexte(std::string_view suite) override { texte += suite; }
    void vEcrit(CContexteEcritureXML& contexte) const override;

    /// Whether it is one of the three dates, given as a day with no time of day ("2024-06-01"): a calendar day that
    /// is the same in every time zone.
    bool bEstJourSansHeure() const;

private:
    bool bEstDate() const;
};

/// Whether the package gives that date property as a day with no time of day.
bool bProprieteJourSansHeure(const CPaquetDocx& paquet, EProprieteDocument propriete);

class CPartieDocx_core final : public CElementDecrit<CPartieDocx_core, ETypeElement::PartieCore, CPartieOOXML> {
public:
    static const STSchema kSchema;

    void vCreeContenuParDefaut() override;
};

/// Of the extended properties, only the company is known.
class CPartieDocx_app final : public CElementDecrit<CPartieDocx_app, ETypeElement::PartieApp, CPartieOOXML> {
public:
    static const STSchema kSchema;

    void vCreeContenuParDefaut() override;
};

}  // namespace zo
