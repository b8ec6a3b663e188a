// document/stories/active_story.h: the story in which the user edits, and the ways into another.
#pragma once

#include <mutex>
#include <optional>

#include "document/document_interface.h"

namespace zo {

/// Any thread may read it; it changes under the document's write lock.
class CHistoireActive {
public:
    explicit CHistoireActive(CDocument& document) : m_document(document) {}

    STHistoireActive Etat() const;
    IDocument& Porteur() const;

    /// False when that story is the active one already.
    bool bChange(STHistoireActive cible, bool bCurseurAuDebut, uint32_t drapeau);
    bool bActive(IDocument& histoire);
    void VaA(ECategorieHistoire categorie);
    void Rafraichit();

    /// Goes back to the body when an edit has taken the story out of the document.
    void QuitteSiDisparue();
    /// The body of a new document, from no page and no position; it tells no one.
    void Reinitialise() { Pose({}, nullptr); }

private:
    /// What to announce; nothing when the story is the one already shown.
    std::optional<ECategorieHistoire> Bascule(const STHistoireActive& cible, bool bCurseurAuDebut);
    bool bEntreDansEntetePied(const STHistoireActive& cible, bool bCurseurAuDebut);
    bool bEntreDansObjet(const STHistoireActive& cible);
    /// Goes back to the body, keeping the position and page from which the story was entered, and tells no one.
    void PoseCorps();
    void RevientAuCorps(uint32_t drapeau);
    int64_t nNumeroDePage(int32_t indice) const;
    /// Null for the body.
    IDocument* pclPorteurPose() const;
    void Pose(const STHistoireActive& etat, IDocument* porteur);
    void Annonce(ECategorieHistoire categorie, uint32_t drapeau) const;

    CDocument& m_document;
    mutable std::mutex m_section;
    STHistoireActive m_etat;
    Poignee<IDocument> m_porteur;  ///< Null for the body.
};

}  // namespace zo
