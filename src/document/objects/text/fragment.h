// document/objects/text/fragment.h: the language's docFragment, a range of characters that follows the edits.
#pragma once

#include "abi/vm_collections.h"
#include "document/objects/document_object.h"
#include "document/stories/range.h"
#include "runtime/text/host_string.h"

namespace zo {

/// It does not keep its document alive. Copies share one range, so moving one moves them all. Positions count from 1;
/// where one is given, a negative one counts from the end of the story.
class CDocFragmentVM : public CObjetLangage<CDocFragmentVM, ETypeModele::DocFragment> {
public:
    explicit CDocFragmentVM(Ref<CPlageDocument> plage = nullptr) : m_plage(std::move(plage)) {}

    /// Null for a fragment that is empty-handed.
    CPlageDocument* pclGetPlage() const { return m_plage.get(); }
    void SetPlage(Ref<CPlageDocument> plage);
    /// Null without a range, and once its story is gone.
    IDocument* piGetHistoire() const { return m_plage ? m_plage->piGetHistoire() : nullptr; }
    /// The range of a fragment that has a story; else null, with an error.
    Ref<CPlageDocument> piGetPlage(CXError& erreur) const;

    int32_t nGetDebut() const;
    /// The end stays where it is.
    void SetDebut(int32_t position);
    int32_t nGetFin() const;
    void SetFin(int32_t position);
    int32_t nGetLongueur() const;
    void SetLongueur(int32_t longueur);

    std::u16string sGetTexte() const;
    /// Refused when the range holds nothing that the edit may replace; with an error, unless the range reads the text.
    /// The characters that it holds, given again, change nothing.
    void SetTexte(std::u16string_view texte, CXError& erreur);
    bool bEstSurligne() const;
    void SetSurligne(bool bSurligne);
    /// Both getters answer an empty text unless the whole range agrees.
    CXString sGetStyle() const;
    void SetStyle(std::u16string_view style, CXError& erreur);
    CXString sGetLangue() const;
    void SetLangue(std::u16string_view langue, CXError& erreur);
    EGenreHistoire nGetGenreHistoire() const;
    uint64_t nGetIdentiteHistoire() const;

    /// Both are made on first request, then handed out again.
    Ref<IElementVM> pclGetMiseEnForme();
    Ref<IElementVM> pclGetMiseEnPage();

    Ref<ICollectionVM> pclGetElements() const;
    Ref<ICollectionVM> pclGetFragments() const;
    Ref<ICollectionVM> pclGetParagraphes() const;

    void vCopieDepuis(const CDocFragmentVM& source, const STAppel&) override { SetPlage(source.m_plage); }
    void vReinitialise(const STAppel&) override { SetPlage(nullptr); }

private:
    /// What the fragment reads and writes, and what its bounds answer: the range out to whole surrogate pairs.
    STEtendue EtendueEntiere() const;
    /// The anchor, counted from 0, and the signed length of `EtendueEntiere`, whichever way the range runs.
    struct STBornes {
        int64_t ancre = 0;
        int64_t longueur = 0;
    };
    STBornes Bornes() const;

    Ref<CPlageDocument> m_plage;
    Ref<IElementVM> m_miseEnForme;
    Ref<IElementVM> m_miseEnPage;
};

// Without a story, each of these answers a fragment that has no range.

Ref<CDocFragmentVM> pclCreeDocFragmentVM(IDocument* histoire, STEtendue etendue);
/// From a position of the language.
Ref<CDocFragmentVM> pclCreeDocFragmentVM(IDocument* histoire, int32_t position, int32_t longueur);
/// The same, up to the story's last paragraph mark.
Ref<CDocFragmentVM> pclCreeFragmentJusquALaFin(IDocument* histoire, int32_t position);

}  // namespace zo
