// ooxml/drawingml/theme/theme_part.cpp: the theme part, its default content, and the package's operations on it.
#include "ooxml/drawingml/theme/theme_part.h"

#include <optional>

#include "ooxml/package/document_locks.h"
#include "ooxml/package/package.h"
#include "ooxml/tree/tables.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"

namespace zo {
namespace ressources {
std::span<const uint8_t> ThemeParDefaut();
}

namespace {

constexpr STEnfant kEnfantsElements[] = {
    Emplacement<&CElementA_themeElements::couleurs>("a:clrScheme"),
    Emplacement<&CElementA_themeElements::polices>("a:fontScheme"),
    Emplacement<&CElementA_themeElements::formats>("a:fmtScheme"),
    Emplacement<&CElementA_themeElements::extensions>("a:extLst"),
};

constexpr STAttribut kAttributsTheme[] = {Attribut<&CPartieDocx_theme::nom>("name").SiNonVide()};
constexpr STEnfant kEnfantsTheme[] = {Emplacement<&CPartieDocx_theme::elements>("a:themeElements")};

template <class Schema>
const Schema* pclGetSchema(const CPartieDocx_theme* theme, CEnfant<Schema> CElementA_themeElements::*schema) {
    return theme && theme->elements ? (*theme->elements.*schema).get() : nullptr;
}

const CPartieDocx_theme* pclThemeDe(const CElementOOXML& element) {
    const CPaquetDocx* paquet = element.pclGetPaquet();
    return paquet ? paquet->piGetTheme() : nullptr;
}

Ref<ITheme> EnTheme(const Ref<CPartieOOXML>& partie) {
    return Ref<ITheme>(partie ? partie->pclEn<CPartieDocx_theme>() : nullptr);
}

}  // namespace

const STSchema CElementA_themeElements::kSchema{.enfants = kEnfantsElements};
const STSchema CPartieDocx_theme::kSchema{.attributs = kAttributsTheme, .enfants = kEnfantsTheme};

Ref<ITheme> CPartieDocx_theme::pclCloneVersDocument(IPaquetDocx& cible) const {
    CPaquetDocx* paquet = cible.pclGetPaquetDocx();
    if (!paquet) return nullptr;
    // The host may ask from any thread, holding no lock. The theme is read under the lock of the document that holds
    // it, into a package of its own, and only then copied into the target under the target's: holding both at once
    // would let a copy the other way wait for this one.
    const auto reserve = Cree<CPaquetDocx>();
    Ref<CPartieOOXML> lue;
    {
        const CPaquetDocx* source = pclGetPaquet();
        std::optional<TVerrouPaquet<CVerrouLecture>> verrou;
        if (source) verrou.emplace(*source);
        lue = pclClonePartie(*reserve);
    }
    if (!lue) return nullptr;
    // The copy's parts are listed in the target's, which another thread may walk under the target's lock.
    const TVerrouPaquet<CVerrouEcriture> verrou(*paquet);
    return EnTheme(lue->pclClonePartie(*paquet));
}

void CPartieDocx_theme::ChargeThemeParDefaut() {
    // A document can do without a theme, or with half of one.
    CXError ignoree;
    bAnalyseTexte(EnTexte(ressources::ThemeParDefaut()), ignoree);
}

std::optional<uint32_t> CPartieDocx_theme::CouleurDuSchema(ECouleurTheme indice) const {
    const auto* schema = pclGetSchema(this, &CElementA_themeElements::couleurs);
    const std::optional<STCouleurRVBA> couleur = schema ? schema->ChercheCouleurSchema(indice) : std::nullopt;
    if (!couleur) return std::nullopt;
    return couleur->Couleur();
}

std::optional<CXString> CPartieDocx_theme::GetPoliceTheme(EPoliceTheme police) const {
    const auto* schema = pclGetSchema(this, &CElementA_themeElements::polices);
    if (!schema) return std::nullopt;
    return schema->GetPoliceTheme(police);
}

const CElementA_clrScheme* pclGetSchemaCouleursTheme(const CElementOOXML& element) {
    return pclGetSchema(pclThemeDe(element), &CElementA_themeElements::couleurs);
}

const CElementA_fontScheme* pclGetSchemaPolicesTheme(const CElementOOXML& element) {
    return pclGetSchema(pclThemeDe(element), &CElementA_themeElements::polices);
}

const CElementA_fmtScheme* pclGetSchemaFormatsTheme(const CElementOOXML& element) {
    return pclGetSchema(pclThemeDe(element), &CElementA_themeElements::formats);
}

ITheme* CPaquetDocx::piGetTheme() const {
    return pclGetPartie<CPartieDocx_theme>();
}

Ref<ITheme> CPaquetDocx::piRemplaceTheme(ITheme* theme) {
    if (!theme) return nullptr;
    const Ref<CPartieOOXML> ancien = pclRemplaceTheme(*theme);
    // The former theme is the caller's from here, which may let it go on any thread, outside the lock of the document
    // that reads this package's parts: it leaves them now, under the lock of this change, and stands alone with the
    // parts that only it leads to, such as the pictures of its fills. It may still be made the theme again.
    if (ancien) OublieAvec(*ancien);
    return EnTheme(ancien);
}

}  // namespace zo
