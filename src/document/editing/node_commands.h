// document/editing/node_commands.h: the commands that insert, rewrite or remove one element of a story.
#pragma once

#include "document/editing/detached_content.h"
#include "document/editing/element_removal.h"
#include "document/undo/command.h"
#include "document/visitors/position_records.h"
#include "ooxml/wordml/inline/run_content.h"

namespace zo {

/// Inserts a drawing, a link, a field or a bookmark mark. It keeps the content, which must no longer change.
class CCommandeInsereElement final : public CCommandeEdition {
public:
    CCommandeInsereElement(IDocument& histoire, Ref<CContenuDetache> contenu, uint32_t position, uint32_t options)
        : CCommandeEdition(histoire), m_contenu(std::move(contenu)), m_nPosition(position), m_nOptions(options) {}

    /// Where the last application put it.
    STEtendue Insere() const { return m_insere; }

private:
    bool Applique() override;

    const Ref<CContenuDetache> m_contenu;
    const uint32_t m_nPosition;
    const uint32_t m_nOptions;
    STEtendue m_insere;
};

// The commands that are given an element are made under the lock.

/// Gives one `w:t` another text.
class CCommandeTexteRun final : public CCommandeEdition {
public:
    CCommandeTexteRun(IDocument& histoire, CElementW_t& element, std::u16string_view texte)
        : CCommandeEdition(histoire), m_element(element), m_sTexte(texte) {}

private:
    bool Applique() override;

    TRepere<CElementW_t> m_element;
    const CXString m_sTexte;
};

/// Removes what `pclSupprimeNoeud` does, which covers that span.
class CCommandeSupprimeNoeud final : public CCommandeEdition {
public:
    CCommandeSupprimeNoeud(IDocument& histoire, CElementOOXML& element, uint32_t debut, uint32_t longueur)
        : CCommandeEdition(histoire), m_element(&element), m_nDebut(debut), m_nLongueur(longueur) {}

private:
    bool Applique() override;

    CRepereElement m_element;
    const uint32_t m_nDebut;
    const uint32_t m_nLongueur;
};

/// Removes any other child, such as a content control, and finds its span itself.
using CCommandeRetireEnfant = CCommandeSupprimeElement;

}  // namespace zo
