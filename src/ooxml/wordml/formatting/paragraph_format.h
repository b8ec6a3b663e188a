// ooxml/wordml/formatting/paragraph_format.h: the interface through which a paragraph format is read and written.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "ooxml/wordml/properties/border.h"
#include "ooxml/wordml/properties/shading.h"
#include "ooxml/wordml/properties/tabs.h"
#include "runtime/text/host_string.h"

namespace zo {

class IReferenceNumerotation;

enum class EAlignementParagraphe : uint8_t { Gauche, Droite, Centre, Justifie };
enum class ERegleInterligne : uint8_t { Exacte, AuMoins, Proportionnelle };

/// Each with the type of its value, when that is not a truth value. Lengths are `int32_t` micrometres.
enum class EValeurParagraphe : uint8_t {
    Alignement,            ///< `EAlignementParagraphe`
    RetraitGauche,         ///< A length, like the next four.
    RetraitPremiereLigne,  ///< Negative for a hanging indent.
    RetraitDroit,
    EspaceAvant,
    EspaceApres,
    EspaceAvantAuto,  ///< Cannot be set, like the next one.
    EspaceApresAuto,
    RegleInterligne,     ///< `ERegleInterligne`
    Interligne,          ///< A length, for the rules that are not proportional.
    InterligneMultiple,  ///< `float`: a number of lines, for the proportional rule.
    RetraitDefini,       ///< Whether the format sets that group itself, like the next three.
    EspacementDefini,
    AlignementDefini,
    OmbrageDefini,
    Style,          ///< `CXString`: the id of the paragraph style.
    SautPageAvant,  ///< Cannot be set, like the next one.
    EspacementContextuel,
};
inline constexpr size_t kNombreValeursParagraphe = static_cast<size_t>(EValeurParagraphe::EspacementContextuel) + 1;

using ValeurParagraphe = std::variant<bool, int32_t, float, EAlignementParagraphe, ERegleInterligne, CXString>;

/// The flag that tells whether the group of a value is set; nothing for a value that is in no group.
constexpr std::optional<EValeurParagraphe> DrapeauDe(EValeurParagraphe valeur) {
    using enum EValeurParagraphe;
    if (valeur == Alignement) return AlignementDefini;
    if (valeur <= RetraitDroit) return RetraitDefini;
    if (valeur <= InterligneMultiple) return EspacementDefini;
    return std::nullopt;
}

/// The borders and the shading of a paragraph, a cell or a range of text. Any of these may answer null.
class IBorduresEtOmbrage {
public:
    virtual IBordure* piGetBordure(ECoteBordure /*cote*/) const { return nullptr; }
    virtual ITrame* piGetOmbrage() const = 0;
    /// The same, to be changed: made when it is missing.
    virtual IBordure* piCreeBordure(ECoteBordure /*cote*/) { return nullptr; }
    virtual ITrame* piCreeOmbrage() = 0;

protected:
    ~IBorduresEtOmbrage() = default;
};

/// A complete paragraph format: that of an element with all that it inherits, or a value that stands alone. An
/// implementation supplies the two operations that take an `EValeurParagraphe`, and the named ones follow from them. A
/// value that is given must have the right type.
class IFormatParagraphe : public IBorduresEtOmbrage {
public:
    /// As the index of `SupprimeTabulation`.
    static constexpr size_t kToutesLesTabulations = static_cast<size_t>(-1);

    virtual ValeurParagraphe GetValeurParagraphe(EValeurParagraphe code) const = 0;
    virtual void SetValeurParagraphe(EValeurParagraphe code, const ValeurParagraphe& valeur) = 0;
    virtual void CopieDepuis(const IFormatParagraphe& source) = 0;

    // A format that is in no document has neither element, numbering nor tab stops.

    virtual CElementOOXML* pclGetElement() { return nullptr; }
    /// Whether the properties that give this length also give it in a form that readers take first, such as a number
    /// of lines or of characters or the automatic spacing: it then differs from the one in force.
    virtual bool bLongueurMasquee(EValeurParagraphe /*code*/) const { return false; }
    virtual IReferenceNumerotation* piGetNumerotation() const { return nullptr; }
    virtual void SetNumerotation(bool /*bActive*/, int32_t /*idNumerotation*/, int32_t /*niveau*/) {}

    /// The stops of every source, merged and sorted by position. They belong to the tree.
    virtual std::vector<ITabulation*> pclGetTabulationsEffectives() const { return {}; }
    /// Indexes count the stops of the nearest source that has any, in the file's order.
    virtual size_t nGetNbTabulations() const { return 0; }
    virtual ITabulation* piGetTabulation(size_t /*indice*/) const { return nullptr; }
    virtual std::unique_ptr<CElementW_tab> piRetireTabulation(size_t /*indice*/) { return nullptr; }
    virtual void SupprimeTabulation(size_t /*indice*/) {}
    /// Answers the stop, or null when the format cannot take it.
    virtual ITabulation* InsereTabulation(std::unique_ptr<CElementW_tab>, size_t /*indice*/) { return nullptr; }
    /// Appends a stop that sets nothing yet.
    ITabulation* piAjouteTabulation() {
        return InsereTabulation(std::make_unique<CElementW_tab>(), CConteneurOOXML::kAucun);
    }

    EAlignementParagraphe nGetAlignement() const {
        return LitParagraphe<EAlignementParagraphe>(EValeurParagraphe::Alignement);
    }
    int32_t nGetRetraitGauche() const { return LitParagraphe<int32_t>(EValeurParagraphe::RetraitGauche); }
    int32_t nGetRetraitPremiereLigne() const { return LitParagraphe<int32_t>(EValeurParagraphe::RetraitPremiereLigne); }
    int32_t nGetRetraitDroit() const { return LitParagraphe<int32_t>(EValeurParagraphe::RetraitDroit); }
    int32_t nGetEspaceAvant() const { return LitParagraphe<int32_t>(EValeurParagraphe::EspaceAvant); }
    int32_t nGetEspaceApres() const { return LitParagraphe<int32_t>(EValeurParagraphe::EspaceApres); }
    bool bEspaceAvantAuto() const { return LitParagraphe<bool>(EValeurParagraphe::EspaceAvantAuto); }
    bool bEspaceApresAuto() const { return LitParagraphe<bool>(EValeurParagraphe::EspaceApresAuto); }
    ERegleInterligne nGetRegleInterligne() const {
        return LitParagraphe<ERegleInterligne>(EValeurParagraphe::RegleInterligne);
    }
    int32_t nGetInterligne() const { return LitParagraphe<int32_t>(EValeurParagraphe::Interligne); }
    float fGetInterligneMultiple() const { return LitParagraphe<float>(EValeurParagraphe::InterligneMultiple); }
    bool bRetraitDefini() const { return LitParagraphe<bool>(EValeurParagraphe::RetraitDefini); }
    bool bEspacementDefini() const { return LitParagraphe<bool>(EValeurParagraphe::EspacementDefini); }
    bool bAlignementDefini() const { return LitParagraphe<bool>(EValeurParagraphe::AlignementDefini); }
    bool bOmbrageDefini() const { return LitParagraphe<bool>(EValeurParagraphe::OmbrageDefini); }
    CXString GetStyleParagraphe() const { return LitParagraphe<CXString>(EValeurParagraphe::Style); }
    bool bSautPageAvant() const { return LitParagraphe<bool>(EValeurParagraphe::SautPageAvant); }
    bool bEspacementContextuel() const { return LitParagraphe<bool>(EValeurParagraphe::EspacementContextuel); }

    void SetAlignement(EAlignementParagraphe alignement) {
        SetValeurParagraphe(EValeurParagraphe::Alignement, alignement);
    }
    void SetRetraitGauche(int32_t microns) { SetValeurParagraphe(EValeurParagraphe::RetraitGauche, microns); }
    void SetRetraitPremiereLigne(int32_t microns) {
        SetValeurParagraphe(EValeurParagraphe::RetraitPremiereLigne, microns);
    }
    void SetRetraitDroit(int32_t microns) { SetValeurParagraphe(EValeurParagraphe::RetraitDroit, microns); }
    void SetEspaceAvant(int32_t microns) { SetValeurParagraphe(EValeurParagraphe::EspaceAvant, microns); }
    void SetEspaceApres(int32_t microns) { SetValeurParagraphe(EValeurParagraphe::EspaceApres, microns); }
    void SetRegleInterligne(ERegleInterligne regle) { SetValeurParagraphe(EValeurParagraphe::RegleInterligne, regle); }
    void SetInterligne(int32_t microns) { SetValeurParagraphe(EValeurParagraphe::Interligne, microns); }
    void SetInterligneMultiple(float lignes) { SetValeurParagraphe(EValeurParagraphe::InterligneMultiple, lignes); }
    void SetRetraitDefini(bool bDefini) { SetValeurParagraphe(EValeurParagraphe::RetraitDefini, bDefini); }
    void SetEspacementDefini(bool bDefini) { SetValeurParagraphe(EValeurParagraphe::EspacementDefini, bDefini); }
    void SetAlignementDefini(bool bDefini) { SetValeurParagraphe(EValeurParagraphe::AlignementDefini, bDefini); }
    void SetOmbrageDefini(bool bDefini) { SetValeurParagraphe(EValeurParagraphe::OmbrageDefini, bDefini); }
    void SetStyleParagraphe(CXString id) { SetValeurParagraphe(EValeurParagraphe::Style, std::move(id)); }

protected:
    ~IFormatParagraphe() = default;

private:
    template <class T>
    T LitParagraphe(EValeurParagraphe code) const {
        return std::get<T>(GetValeurParagraphe(code));
    }
};

}  // namespace zo
