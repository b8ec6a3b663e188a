// document/editing/rich_text.h: every edit of a story's text, as commands of the history (see docs/editing.md).
#pragma once

#include <atomic>
#include <optional>

#include "document/editing/bookmark_index.h"
#include "document/editing/detached_content.h"
#include "document/editing/edit_options.h"
#include "document/rich_text_interface.h"
#include "document/stories/range.h"
#include "runtime/callbacks.h"

namespace zo {

class CElementW_t;
class CGestionnaireAnnulation;

/// One for each text holder: `TexteRicheDe(histoire)`. An edit of the text answers the range of what it inserted, which
/// is empty when it was refused; an insertion of an element, a picture, a table or a content answers null when it was
/// refused, as where the position is inside the result of a field, since an empty range is also what an element that
/// shows nothing covers. Once detached, it does nothing and answers null.
class CTexteRiche final : public CObjetRefCompte<ITexteRiche> {
public:
    explicit CTexteRiche(IDocument& histoire);

    /// Null once detached.
    IDocument* piGetHistoire() const { return m_piHistoire; }
    /// A negative position becomes that of the last paragraph mark.
    int32_t nResoutPosition(int32_t position) const;

    // Text. The options are those of `EOptionPlage` and `EOptionEdition`.

    Ref<CPlageDocument> pclRemplaceTexte(std::u16string_view texte, int32_t debut, int32_t longueur,
                                         uint32_t options = 0);
    /// The same without a live range: where the text went, or nothing when it was refused.
    std::optional<STEtendue> Remplace(std::u16string_view texte, uint32_t debut, int32_t longueur, uint32_t options);

    // The format that was chosen on a caret, and that the next text inserted there takes. Any other edit forgets it,
    // and so does a change of selection, or any change of the story at or before that position, which moves it. The
    // results of fields that the layout rewrites move it along with the caret, as the user has gone nowhere.

    /// That of this position, which starts as a copy of `modele`.
    CMiseEnFormeCaractere& pclGetFormatCaractere(uint32_t position, const IFormatCaractereResolu& modele);
    /// Null when none is pending there.
    CMiseEnFormeCaractere* pclGetFormatEnAttente(uint32_t position);
    void OublieFormatCaractere();

    // Insertions. Each inserts a copy, in one undo step.

    /// A field is given its result at once.
    Ref<CPlageDocument> pclInsereElement(const CContenuDetache& element, int32_t position, uint32_t options = 0);
    /// At its size in pixels, at 96 dots an inch. Null when the picture has no bytes to give.
    Ref<CPlageDocument> pclInsereImage(IImagePNT& image, int32_t position);
    /// The first and the last paragraph of the source join the text on either side, and its styles, lists, links and
    /// pictures come along. The source may be this very story. The body of another document is copied first, under
    /// that document's read lock and none of this story's. The lock of any other story of another document is the
    /// caller's to hold, after this story's write lock, so such a story is best a copy of its own (`pclCopiePlage`): a
    /// writer there may be waiting to read this story. Null when the position is not in the story.
    Ref<CPlageDocument> pclInsereContenu(const CRacineHistoire& source, int32_t position, bool bDecaleImage = false);
    /// The same for one paragraph or table.
    Ref<CPlageDocument> pclInsereBloc(CElementOOXML& source, int32_t position);
    /// The same for a range of any story, whose lock it takes itself.
    Ref<CPlageDocument> pclInsereContenuPlage(const CPlageDocument& source, int32_t position);
    /// What the former inserts, copied at once, so that `pclInsereContenu` can insert it after the range has changed;
    /// null on failure. It takes the range's lock.
    static Ref<IPaquetDocx> pclCopiePlage(const CPlageDocument& source);
    /// The same for the whole of a story.
    static Ref<IPaquetDocx> pclCopieHistoire(IDocument& source);
    /// An empty table, of at least one cell, that fills the width available. The range is that of its cells, which
    /// start after the position when the paragraph there is split.
    Ref<CPlageDocument> EnregistreCommandeTableau(int32_t position, int32_t colonnes, int32_t lignes);

    /// Removes a text, a drawing, a link, a field, a bookmark mark or a table, which covers that span. False when
    /// nothing went, as when the history refuses the step.
    bool bEnregistreCommande(INoeudDocument& element, uint32_t debut, uint32_t longueur);

    // The results of fields (see also field_commands.h). Both answer the new text, or null.

    /// Just before the end character of a field; in `format`, when one is given.
    CElementW_t* InsereChampTexte(ICaractereChamp& fin, std::u16string_view texte,
                                  const IFormatCaractereResolu* format = nullptr);
    /// At the end of a link or of a simple field.
    CElementW_t* InsereChampCode(INoeudDocument& conteneur, std::u16string_view texte);

    // Bookmarks, whose names are those of the whole document. The range may be in any of its stories; one of a story
    // that an edit has taken away (a header that its section gave up) has no place for a mark, and is refused with
    // nothing changed.

    /// False when the name is taken, in any case (see `CIndexSignets`), or the range or the change is refused;
    /// `pbNomPris`, when given, tells whether the name was the reason.
    bool bAjouteSignet(std::u16string_view nom, const CPlageDocument& plage, bool* pbNomPris = nullptr);
    /// In place of any that has this name, in any case. False when the range or the change is refused, or a mark that
    /// the document keeps only as XML has the name, which is then the reason that `pbNomPris` tells: the old one stays.
    bool bPlaceSignet(std::u16string_view nom, const CPlageDocument& plage, bool* pbNomPris = nullptr);
    /// An empty name stands for all. Exactly that name, or in any case with `bSansCasse`. False when nothing went, as
    /// when the history refuses the step.
    bool bSupprimeSignet(std::u16string_view nom, bool bSansCasse = false);

    // ITexteRiche

    void RemplaceTexte(std::u16string_view texte, int32_t debut, int32_t longueur, uint32_t options) override;
    uint32_t nRemplaceTout(std::u16string_view ancien, std::u16string_view nouveau) override;
    void InsereParagraphe(uint32_t position) override;
    using ITexteRiche::InsereContenu;
    void InsereContenu(IPaquetDocx& source, int32_t position, bool bDecaleImage) override;
    void InsereImage(IImagePNT& image, int32_t position) override { pclInsereImage(image, position); }
    CXString sGetTexteBrut(uint32_t debut, uint32_t longueur) override;
    void MetAJourChamps(uint32_t debut, uint32_t longueur) override;
    Ref<IPoigneeObjetFlottant> pclGetPoigneeObjet(uint32_t position) override;
    Ref<IOperationsTableau> pclGetOperationsTableau(uint32_t position) override;
    Ref<IPoigneeBordureTableau> pclGetPoigneeColonne(uint32_t position, uint64_t mode) override;

    void SaisitTexte(std::u16string_view texte) override;
    void EffaceArriere(int32_t nombre) override;
    void EffaceAvant(int32_t nombre) override;
    void Tabulation(int32_t nombre) override;

    uint32_t nGetNbAnnulations() const override;
    uint32_t nGetNbRetablissements() const override;
    void Annule() override;
    void Refait() override;
    void DebutGroupe() override;
    void FinGroupe() override;
    void FigeSaisie() override;

    void Detache() override;

private:
    /// Null once detached, or when the story has outlived its document.
    CGestionnaireAnnulation* pclGestionnaire() const;
    std::optional<STEtendue> InsereTexteFormate(std::u16string_view texte, uint32_t position, uint32_t options,
                                                CMiseEnFormeCaractere format);
    Ref<CPlageDocument> pclInsereCopie(Ref<CContenuDetache> copie, int32_t position, uint32_t options);
    Ref<CPlageDocument> pclImporte(const std::function<EVisite(IVisiteurDocument&)>& source, int32_t position,
                                   bool bDecaleImage);
    Ref<CPlageDocument> pclPlage(std::optional<STEtendue> insere, uint32_t position) const;
    void EffaceSelection(int32_t nombre, uint32_t options);
    /// Moves the position of the pending format as the layout's rewrites of field results move the caret.
    void SuitReecritures(const CTableauModifications& liste);
    /// The body's API keeps it for the whole document.
    CIndexSignets& IndexSignets();
    bool bInsereSignet(std::u16string_view nom, const CPlageDocument& plage);

    IDocument* m_piHistoire;
    /// The format is the host's thread's alone. The layout's thread, which rewrites the results of fields, moves only
    /// its position, under the story's write lock: the language reads it under the read lock, so as never to see the
    /// caret moved and not the format, or the reverse, and chooses and forgets it under the write lock.
    static constexpr uint32_t kSansAttente = UINT32_MAX;
    std::optional<CMiseEnFormeCaractere> m_enAttente;
    std::atomic<uint32_t> m_nPositionAttente{kSansAttente};
    CIndexSignets m_signets;
    CAbonnement m_surSelection;
    CAbonnement m_surModifications;
    CAbonnement m_surSuppression;
};

inline CTexteRiche& TexteRicheDe(IDocument& histoire) {
    return static_cast<CTexteRiche&>(*histoire.piGetTexteRiche());
}

}  // namespace zo
