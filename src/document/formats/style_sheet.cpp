// document/formats/style_sheet.cpp: the dependencies between styles, and the commands on the sheet and the theme.
#include "document/formats/style_sheet.h"

#include <algorithm>

#include "document/formats/definition_usage.h"
#include "document/notifications.h"
#include "document/undo/command.h"
#include "document/undo/undo_manager.h"
#include "ooxml/drawingml/theme/theme_part.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/editing/imports.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "runtime/errors/error.h"
#include "runtime/scope_exit.h"

namespace zo {
namespace {

using Styles = std::vector<CElementW_style*>;
using StylesPossedes = std::vector<std::unique_ptr<CElementW_style>>;

CPartieDocx_styles* pclFeuilleDe(IDocument& document) {
    return document.pclGetPaquet() ? document.pclGetPaquet()->piGetStyles() : nullptr;
}

/// Appends the styles that those of the list are linked to or based on, and so on.
void FermeSurDependances(const CPartieDocx_styles& feuille, Styles& liste) {
    std::set<const CElementW_style*> vus(liste.begin(), liste.end());
    for (size_t i = 0; i < liste.size(); ++i) {
        for (const std::string_view id : {liste[i]->pszGetStyleLie(), liste[i]->pszGetBaseSur()}) {
            CElementW_style* style = id.empty() ? nullptr : feuille.pclChercheStyle(id);
            if (style && vus.insert(style).second) liste.push_back(style);
        }
    }
}

/// An empty name names no style: styles without one are not alike.
bool bDejaPresent(const CPartieDocx_styles& feuille, std::string_view identifiant, std::string_view nom) {
    return feuille.pclChercheStyle(identifiant) || (!nom.empty() && feuille.pclChercheStyleParNom(nom));
}

bool bDejaPresent(const CPartieDocx_styles& feuille, const CElementW_style& style) {
    return bDejaPresent(feuille, style.identifiant, style.pszGetNomStyle());
}

/// So that one word is not set in two fonts, those that a free style was not given follow its first one. When it was
/// given none, it inherits them all.
void AccordePolices(CElementW_rPr& copie, const IFormatCaractereResolu& source) {
    constexpr EProprieteCaractere kPremiere = EProprieteCaractere::PoliceAscii;
    copie.polices = {};
    for (const EProprieteCaractere police : kProprietesPolice) {
        const EProprieteCaractere modele = source.bEstDefini(police) ? police : kPremiere;
        if (source.bEstDefini(modele)) copie.SetValeurCaractere(police, source.GetValeurCaractere(modele));
    }
}

/// Copies that belong to no part: of the style, then of its dependencies.
StylesPossedes CopiesAvecDependances(IStyleDocument& source) {
    StylesPossedes copies;
    if (!source.pclGetElement()) {
        CElementW_style& copie = *copies.emplace_back(std::make_unique<CElementW_style>());
        CopieStyle(copie, source);
        AccordePolices(*copie.rPr, *source.piGetFormatCaractere());
        return copies;
    }
    Styles liste{source.pclGetElement()->pclEn<CElementW_style>()};
    if (const CPartieDocx_styles* feuille = pclStylesDe(*liste.front())) FermeSurDependances(*feuille, liste);
    for (const CElementW_style* style : liste) copies.push_back(Transtype<CElementW_style>(style->pclClone(nullptr)));
    return copies;
}

class CCommandeFeuilleStyles : public CCommandeEdition {
protected:
    using CCommandeEdition::CCommandeEdition;

    virtual bool vbModifie(CPaquetDocx& paquet) = 0;

private:
    bool Applique() final {
        if (!vbModifie(*Histoire().pclGetPaquet())) return false;
        SignaleTout(ENatureModification::ElementEntier);
        Annonce();
        return true;
    }
    void Defait() final {
        CCommandeEdition::Defait();
        Annonce();
    }
    void Annonce() { Histoire().pclGetCentreNotification()->styles.Diffuse(); }
};

/// Keeps the styles while it is undone, so that redo brings the same ones back.
class CActionAjouteStyle final : public CCommandeFeuilleStyles {
public:
    CActionAjouteStyle(IDocument& document, StylesPossedes styles)
        : CCommandeFeuilleStyles(document), m_styles(std::move(styles)) {}

private:
    bool vbModifie(CPaquetDocx& paquet) override {
        CPartieDocx_styles* feuille = paquet.piGetStyles();
        if (!feuille || !m_styles.front() || bDejaPresent(*feuille, *m_styles.front())) return false;
        for (std::unique_ptr<CElementW_style>& style : m_styles) {
            if (!style || bDejaPresent(*feuille, *style)) continue;
            Garde(CreeRestauration(*style, [&style](CElementW_style& ajoute) {
                style = Transtype<CElementW_style>(ajoute.pclDetache());
            }));
            feuille->bAjouteStyle(std::move(style));
        }
        return true;
    }

    StylesPossedes m_styles;
};

class CActionSupprimeStyle final : public CCommandeFeuilleStyles {
public:
    CActionSupprimeStyle(IDocument& document, std::vector<std::string> identifiants)
        : CCommandeFeuilleStyles(document), m_identifiants(std::move(identifiants)) {}

private:
    bool vbModifie(CPaquetDocx& paquet) override {
        CJournalEdition journal;
        for (const std::string& id : m_identifiants) {
            CElementW_style* style = paquet.piGetStyles() ? paquet.piGetStyles()->pclChercheStyle(id) : nullptr;
            if (style) journal.Retire(*style);
        }
        return Garde(journal.pclRestauration());
    }

    const std::vector<std::string> m_identifiants;
};

class CModifTheme final : public CCommandeFeuilleStyles {
public:
    CModifTheme(IDocument& document, Ref<ITheme> theme) : CCommandeFeuilleStyles(document), m_theme(std::move(theme)) {}

private:
    bool vbModifie(CPaquetDocx& paquet) override { return m_theme && Garde(pclRemplaceTheme(paquet, *m_theme)); }

    const Ref<ITheme> m_theme;
};

bool bEstRequis(const CPaquetDocx& paquet, const CElementW_style& style) {
    const CPartieDocx_styles& feuille = *paquet.piGetStyles();
    const CEnsembleIdentifiants utilises = StylesUtilises(paquet);
    const Styles tous = feuille.pclEnumereStyles();
    // A style that is based on itself, as a file may say, is no other style's base.
    const auto bRequis = [&](const CElementW_style* candidat) {
        const auto bBaseDAutre = [&](const CElementW_style* autre) {
            return autre != candidat && autre->pszGetBaseSur() == candidat->identifiant;
        };
        return candidat && !candidat->identifiant.empty() &&
               (utilises.contains(candidat->identifiant) || std::ranges::any_of(tous, bBaseDAutre));
    };
    return bRequis(&style) || bRequis(feuille.pclChercheStyle(style.pszGetStyleLie()));
}

std::vector<std::string> StylesInutilises(IDocument& document) {
    const CVerrouLectureDocument verrou(document);
    const CPartieDocx_styles* feuille = pclFeuilleDe(document);
    if (!feuille) return {};
    // A file may give two styles one identifier. What is kept is known by identifier, as the removal finds its styles:
    // a twin that nothing reaches but whose identifier is in use stays, or removing it would take the one in use.
    const CEnsembleIdentifiants utilises = StylesUtilises(*document.pclGetPaquet());
    Styles requis;
    for (CElementW_style* style : feuille->pclEnumereStyles()) {
        if (utilises.contains(style->identifiant)) requis.push_back(style);
    }
    FermeSurDependances(*feuille, requis);
    CEnsembleIdentifiants gardes;
    for (const CElementW_style* style : requis) gardes.insert(style->identifiant);
    std::vector<std::string> inutilises;
    for (const CElementW_style* style : feuille->pclEnumereStyles()) {
        if (!gardes.contains(style->identifiant)) inutilises.push_back(style->identifiant);
    }
    return inutilises;
}

}  // namespace

std::optional<std::u16string> AjouteStyle(IDocument& document, const CCibleFormat& source) {
    StylesPossedes copies = source.Lit<IStyleDocument>(CopiesAvecDependances);
    if (copies.empty()) return std::nullopt;
    std::u16string identifiant = copies.front()->GetIdentifiant();
    if (!bEnregistre<CActionAjouteStyle>(document, std::move(copies))) return std::nullopt;
    return identifiant;
}

bool bStylePresent(IDocument& document, const CCibleFormat& source) {
    using Noms = std::pair<std::string, std::string>;
    const std::optional<Noms> noms = source.Lit<IStyleDocument>([](const IStyleDocument& style) {
        return std::optional(Noms(style.pszGetIdentifiant(), style.pszGetNomStyle()));
    });
    const CVerrouLectureDocument verrou(document);
    const CPartieDocx_styles* feuille = pclFeuilleDe(document);
    return noms && feuille && bDejaPresent(*feuille, noms->first, noms->second);
}

bool bSupprimeStyleInutilise(IDocument& document, std::u16string_view identifiant) {
    {
        const CVerrouLectureDocument verrou(document);
        const CPartieDocx_styles* feuille = pclFeuilleDe(document);
        if (!feuille || !feuille->piChercheStyle(identifiant) || bStyleRequis(document, identifiant)) return false;
    }
    return bEnregistre<CActionSupprimeStyle>(document, std::vector{sVersUTF8(identifiant)});
}

bool bStyleRequis(IDocument& document, std::u16string_view identifiant) {
    const CVerrouLectureDocument verrou(document);
    const CPartieDocx_styles* feuille = pclFeuilleDe(document);
    const CElementW_style* style = feuille ? feuille->piChercheStyle(identifiant) : nullptr;
    return style && bEstRequis(*document.pclGetPaquet(), *style);
}

bool bSupprimeStylesInutilises(IDocument& document) {
    // None to remove asks for no change, and none is refused.
    std::vector<std::string> inutilises = StylesInutilises(document);
    return inutilises.empty() || bEnregistre<CActionSupprimeStyle>(document, std::move(inutilises));
}

void VideStyles(IDocument& document) {
    // No step records this, and those that the history holds would give back styles into a sheet that they no longer
    // fit: one that was removed would come back alone. Once a style has gone, the history goes too, even when memory
    // runs out as the change is announced, and before the document is let go: an undo that another thread, or one who
    // hears of the history, makes meanwhile would replay a step on the emptied sheet. Those who follow the history hear
    // of it once the lock is let go.
    const CVerrouEcritureDocument verrou(document);
    const auto oublieHistorique = [&document] {
        if (CGestionnaireAnnulation* historique = pclGestionnaireDe(&document)) historique->OublieHistorique();
    };
    CPartieDocx_styles* feuille = pclFeuilleDe(document);
    const auto styles = feuille ? feuille->ListeEnfantsParType<CElementW_style>() : std::vector<CElementW_style*>{};
    if (styles.empty()) return;
    try {
        for (CElementW_style* style : styles) style->pclDetache();
        // The layout may still refer to them.
        document.pclGetCentreNotification()->PerimeCaches();
        PublieHorsHistorique(document, {{&document, 0, kLongueurJusquALaFin, 0, ENatureModification::ElementEntier}});
    } catch (...) {
        oublieHistorique();
        throw;
    }
    oublieHistorique();
}

bool bCopieTheme(IDocument& document, IDocument& source, CXError* erreur) {
    if (document.pclGetDocument() == source.pclGetDocument()) return false;
    // Read before this document is held, into a package of its own: the source's writer may be waiting to read this
    // document, as a copy the other way would.
    const auto reserve = Cree<CPaquetDocx>();
    Ref<ITheme> lu;
    {
        const CVerrouLectureDocument verrou(source);
        const ITheme* theme = source.pclGetPaquet()->piGetTheme();
        if (!theme) return false;
        lu = theme->pclCloneVersDocument(*reserve);
    }
    Ref<ITheme> copie;
    {
        const CVerrouEcritureDocument verrou(document);
        if (!lu || !document.pclGetPaquet()->bADocument()) return false;
        copie = lu->pclCloneVersDocument(*document.pclGetPaquet());
    }
    if (!copie) return false;
    // The copy is a part of this package from here, and leaves the package's parts as it goes, which readers of the
    // document look up under its lock. One that the history or the package refuses goes under the lock too, and not
    // with the step that held it, once the step has let the document go.
    const CEnSortie lache([&] {
        const CVerrouEcritureDocument verrou(document);
        copie = nullptr;
    });
    if (bEnregistre<CModifTheme>(document, copie)) return true;
    // Unless the history refused it, the package did: one that keeps its theme as bytes takes no second beside it.
    if (erreur && !bSignaleRefus(&document, *erreur)) erreur->SetErreur(EErreur::OperationImpossible);
    return false;
}

}  // namespace zo
