// document/objects/document_settings.h: the commands that change a setting of the whole document.
#pragma once

#include "document/document.h"
#include "document/undo/command.h"
#include "document/undo/preserved_field.h"
#include "ooxml/wordml/body/document_part.h"
#include "ooxml/wordml/editing/imports.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/settings/settings.h"

namespace zo {

/// Whether even pages have headers and footers of their own.
class CActionPagesPairesImpaires final : public CCommandeEdition {
public:
    CActionPagesPairesImpaires(CDocument& document, bool bDistinctes)
        : CCommandeEdition(document), m_bDistinctes(bDistinctes) {}

private:
    bool Applique() override {
        CPaquetDocx& paquet = *Histoire().pclGetPaquet();
        if (!paquet.bADocument() || paquet.bEntetesPairesImpaires() == m_bDistinctes) return false;
        // A document without settings is given them, which undo takes out again.
        if (m_bDistinctes) Garde(pclAjoutePartie(paquet, CPartieDocx_settings::kType));
        auto* reglages = paquet.pclGetPartie<CPartieDocx_settings>();
        if (!reglages || !Garde(reglages->pclSetEntetesPairesImpaires(m_bDistinctes))) return false;
        SignaleTout(ENatureModification::ElementEntier);
        return true;
    }

    const bool m_bDistinctes;
};

/// Undo and redo swap the password with the document's: each gives back the one that the other replaced, also one
/// that the host set outside the history meanwhile.
class CActionMotDePasse final : public CCommandeEdition {
public:
    CActionMotDePasse(CDocument& document, CXString motDePasse)
        : CCommandeEdition(document), m_sMotDePasse(std::move(motDePasse)) {}

private:
    bool Applique() override {
        CDocument& document = *Histoire().pclGetDocument();
        // The password that the saves use already changes nothing, and leaves the document as it was.
        if (document.sGetMotDePasse().Vue() == m_sMotDePasse.Vue()) return false;
        // Both copies are made before anything changes; the swaps then take no memory.
        CXString nouveau = m_sMotDePasse;
        Garde([this, ancien = document.sGetMotDePasse()]() mutable {
            m_sMotDePasse = Histoire().pclGetDocument()->EchangeMotDePasse(std::move(ancien));
        });
        document.EchangeMotDePasse(std::move(nouveau));
        return true;
    }

    CXString m_sMotDePasse;
};

class CActionCouleurFond final : public CCommandeEdition {
public:
    CActionCouleurFond(CDocument& document, uint32_t couleur) : CCommandeEdition(document), m_nCouleur(couleur) {}

private:
    /// Undo gives back what the file had: no background at all, or a colour that the theme governs.
    bool Applique() override {
        auto* document = Histoire().pclGetPaquet()->pclGetPartie<CPartieDocx_document>();
        if (!document) return false;
        CJournalEdition journal;
        CElementW_background* fond = document->pclGetFond();
        if (fond && !fond->couleur.bSuitLeTheme() && fond->couleur.couleur == m_nCouleur) return false;
        if (fond) {
            journal.Ajoute(pclPreserveValeur(*fond, &CElementW_background::couleur));
        } else {
            fond = &journal.Insere({document, 0}, std::make_unique<CElementW_background>());
        }
        fond->couleur.SetExplicite(m_nCouleur);
        Garde(journal.pclRestauration());
        SignaleTout(ENatureModification::ElementEntier);
        return true;
    }

    const uint32_t m_nCouleur;
};

}  // namespace zo
