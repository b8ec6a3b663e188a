// document/stories/holders.h: the holders of the stories other than the body.
#pragma once

#include <atomic>
#include <mutex>

#include "document/stories/text_holder.h"
#include "ooxml/wordml/sections/header_footer.h"
#include "runtime/threads/read_write_lock.h"

namespace zo {

/// A header or a footer. It has a lock of its own, under which the layout rewrites its page numbers.
class CPorteurEntetePied final : public CPorteurTexte {
public:
    CPorteurEntetePied(CDocument& document, IReferenceEntetePied& reference);
    ~CPorteurEntetePied() override { Termine(); }

    /// Null once it is destroyed.
    IReferenceEntetePied* pclGetElement() const;
    bool bEstPerime() const { return pclGetElement() == nullptr; }
    bool bEstEntete() const { return m_bEntete; }
    /// The part that its first reference led to, while it lives; null when that led to none.
    const CElementOOXML* pclGetPartie() const { return m_partie.get(); }
    /// Stands from now on for `reference`, which leads to its part, where its own no longer does.
    void Suit(IReferenceEntetePied& reference);

    IConteneurHistoire* piGetRacineHistoire() const override { return pclGetRacine().pclGetHistoire(); }
    CDocument* pclGetDocument() override { return m_document.get(); }
    /// Gives the number of the page for which it is shown.
    bool bGetPageDePosition(uint32_t position, STPageDocument& page) override;
    bool bEstEntetePied() const override { return true; }
    int64_t nSetNumeroPage(int64_t numero) override { return m_nNumeroPage.exchange(numero); }
    /// How many steps the history had undone or redone when its page numbers were last rewritten; answers the former.
    uint64_t nSetRejeuxNumeros(uint64_t rejeux) { return m_nRejeuxNumeros.exchange(rejeux); }
    CVerrouLectureEcriture* pclGetVerrou() override { return &m_verrou; }
    CRacineHistoire pclGetRacine() const override;
    EGenreHistoire nGetGenreHistoire() const override;
    uint64_t nGetIdentiteHistoire() const override { return m_nSerie; }

private:
    CVerrouLectureEcriture m_verrou;
    const Poignee<CDocument> m_document;
    /// Another reference to the part may take its place, while readers on other threads ask for it.
    mutable std::mutex m_sectionReference;
    Poignee<IReferenceEntetePied> m_reference;
    const Poignee<CElementOOXML> m_partie;
    const bool m_bEntete;
    const uint64_t m_nSerie;
    std::atomic<int64_t> m_nNumeroPage{-1};
    std::atomic<uint64_t> m_nRejeuxNumeros{0};
};

/// A shape, whose story is its text; or a canvas or a group, which the user can enter although it has no story. It
/// shares the lock of the story that it is in.
class CEnveloppeElement final : public CPorteurTexte {
public:
    CEnveloppeElement(IDocument& proprietaire, INoeudDocument& objet);
    ~CEnveloppeElement() override { Termine(); }

    /// Null once it is destroyed.
    CElementOOXML* pclGetElement() const { return m_element.get(); }
    /// Whether the element is gone, or has since been given another story.
    bool bEstPerime() const;
    IDocument* piGetProprietaire() const { return m_proprietaire.get(); }
    static uint64_t nIdentiteDe(const CElementOOXML& element) { return reinterpret_cast<uintptr_t>(&element); }

    IConteneurHistoire* piGetRacineHistoire() const override { return m_noeud ? m_noeud->pclGetHistoire() : nullptr; }
    CDocument* pclGetDocument() override { return m_proprietaire ? m_proprietaire->pclGetDocument() : nullptr; }
    bool bGetPageDePosition(uint32_t position, STPageDocument& page) override;
    CVerrouLectureEcriture* pclGetVerrou() override {
        return m_proprietaire ? m_proprietaire->pclGetVerrou() : nullptr;
    }
    CRacineHistoire pclGetRacine() const override { return m_noeud ? CRacineHistoire(*m_noeud) : CRacineHistoire(); }
    EGenreHistoire nGetGenreHistoire() const override { return m_eGenre; }
    uint64_t nGetIdentiteHistoire() const override { return m_nIdentite; }
    IDocument* piGetPorteurPrincipal() override {
        return m_proprietaire ? m_proprietaire->piGetPorteurPrincipal() : this;
    }

private:
    const Poignee<IDocument> m_proprietaire;
    const Poignee<CElementOOXML> m_element;
    const Ref<CNoeudRenvoiHistoire> m_noeud;
    const EGenreHistoire m_eGenre;
    const uint64_t m_nIdentite;
};

/// Whether what a holder stands for is in the document, rather than destroyed or set aside for undo, as a removed text
/// box is until its removal is undone.
bool bEstEnPlace(IDocument& porteur);
/// Whether a bookmark can be set in the story: it is in the document. One that an edit has taken away (a header that
/// its section gave up, a text box removed, which its undo keeps) would take the mark out of the file with it. The
/// caller holds the story's lock.
bool bPeutTenirSignet(IDocument& histoire);

}  // namespace zo
