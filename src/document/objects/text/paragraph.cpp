// document/objects/text/paragraph.cpp: the members of a docParagraphe.
#include "document/objects/text/paragraph.h"

#include "document/document.h"
#include "document/formats/style_commands.h"
#include "document/objects/formats/character_format_object.h"
#include "document/objects/formats/paragraph_layout_object.h"
#include "document/objects/formats/paragraph_numbering_object.h"
#include "document/objects/sections/section_object.h"
#include "document/objects/tables/cell_object.h"
#include "document/objects/tables/table_object.h"
#include "document/objects/text/element_arrays.h"
#include "document/objects/text/range_values.h"
#include "document/objects/text/section_breaks.h"
#include "document/stories/block_index.h"
#include "document/stories/element_span.h"
#include "document/undo/undo_manager.h"
#include "document/visitors/span_tree.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/sections/section_marker.h"

namespace zo {

// The members answer for a block of a story, a paragraph or a table, by looking it up again at
// each call instead of keeping positions. `pclGetBloc` finds the block, `pclGetParagraphe` narrows
// it to a paragraph, and `Contexte` asks the block index where it stands. Each is used under a
// lock that the calling member takes. Objects for formats, numbering and the table are kept in the
// target once made, while the section, cell and element are asked for anew.
void CDocParagrapheVM::vCopieDepuis(const CDocParagrapheVM& source, const STAppel&) {
    // Only the block and the written number go across. The objects made on request stay behind, so
    // the copy makes its own when asked.
    Attache(source.piGetHistoire(), {source.Cible().bloc, source.Cible().numero});
}

CElementOOXML* CDocParagrapheVM::pclGetBloc() const {
    return pclSiDansHistoire(piGetHistoire(), Cible().bloc);
}

STContextePosition CDocParagrapheVM::Contexte() const {
    IDocument* histoire = piGetHistoire();
    return histoire ? IndexBlocsDe(*histoire).Contexte(pclGetBloc()) : STContextePosition{};
}

// Null for a table as well as for a block that has left its story. Members that must tell the two
// apart ask `pclGetBloc` too.
IParagrapheDocument* CDocParagrapheVM::pclGetParagraphe() const {
    const CElementOOXML* bloc = pclGetBloc();
    return bloc ? bloc->pclEn<CElementW_p>() : nullptr;
}

uint64_t CDocParagrapheVM::nGetGeneration() const {
    return piGetHistoire() ? piGetHistoire()->pclGetCentreNotification()->nGetGeneration() : 0;
}

int32_t CDocParagrapheVM::nGetDebut() const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    const STContextePosition contexte = Contexte();
    // The index counts from 0 and the language from 1, so a paragraph at offsets 0 to 6 starts at
    // 1 and ends at 7. Without a paragraph in the context, the bounds of the table are used.
    return static_cast<int32_t>((contexte.paragraphe ? contexte.debutParagraphe : contexte.debutTableau) + 1);
}

int32_t CDocParagrapheVM::nGetFin() const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    const STContextePosition contexte = Contexte();
    return static_cast<int32_t>((contexte.paragraphe ? contexte.finParagraphe : contexte.finTableau) + 1);
}

int32_t CDocParagrapheVM::nGetNumero() const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    const auto& ecrit = Cible().numero;
    // A written number stands in for the real one until the document's generation moves on. At
    // index 4 the paragraph reads 5; after 9 is written it reads 9, and the next change brings
    // back the number from the index.
    if (ecrit && ecrit->generation == nGetGeneration()) return ecrit->valeur;
    return static_cast<int32_t>(Contexte().indiceParagraphe + 1);
}

void CDocParagrapheVM::SetNumero(int32_t numero) {
    // Stamped with the present generation, without which `nGetNumero` could not tell when the
    // number has gone stale.
    Cible().numero = {numero, nGetGeneration()};
}

CXString CDocParagrapheVM::sGetStyle() const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    IParagrapheDocument* paragraphe = pclGetParagraphe();
    if (!paragraphe) return {};
    // The paragraph's layout names the style that it sets; the document's default stands for none.
    const CXString style = CMiseEnPageDoc(CCibleFormat(piGetHistoire(), paragraphe)).sGetStyleParagraphe();
    return style.Vue().empty() ? sNomStyleParDefaut(*piGetHistoire()) : style;
}

void CDocParagrapheVM::SetStyle(std::u16string_view style, CXError& erreur) {
    const CVerrouEcritureDocument verrou(piGetHistoire());
    // A block that has left its story is passed over without an error, unlike a table, which is
    // refused below.
    if (!pclGetBloc()) return;
    // A table in its story has no paragraph format to take a style.
    IParagrapheDocument* paragraphe = pclGetParagraphe();
    if (!paragraphe) return erreur.SetErreur(EErreur::OperationImpossible);
    // A false answer alone does not set the error: `bSignaleRefus` is asked whether the command
    // was refused.
    if (!bEnregistre<CCommandeStyleParagraphe>(*piGetHistoire(), *paragraphe, style))
        bSignaleRefus(piGetHistoire(), erreur);
}

uint32_t CDocParagrapheVM::nGetSautSection(EVoisinage cote) const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    const IParagrapheDocument* paragraphe = pclGetParagraphe();
    // A table, or a paragraph that is gone, answers that there is no break.
    return static_cast<uint32_t>(paragraphe ? eSautSection(*paragraphe, cote) : ETypeSautSection::Aucun);
}

void CDocParagrapheVM::SetSautSection(EVoisinage cote, uint32_t type, CXError& erreur) {
    // Checked before the number is converted to the enumeration below, so that no value above
    // `Continu` reaches the change.
    if (type > static_cast<uint32_t>(ETypeSautSection::Continu)) return erreur.SetErreur(EErreur::OperationImpossible);
    const CVerrouEcritureDocument verrou(piGetHistoire());
    // A table in its story stands beside no break, and can be given none.
    if (!pclGetBloc()) return;
    IParagrapheDocument* paragraphe = pclGetParagraphe();
    // For a table, asking for no break succeeds, since that already holds, and any other type is
    // an error. For a paragraph, the outcome of the change decides.
    if (paragraphe ? !bChangeSautSection(*piGetHistoire(), *paragraphe, cote, ETypeSautSection{type})
                   : type != static_cast<uint32_t>(ETypeSautSection::Aucun))
        erreur.SetErreur(EErreur::OperationImpossible);
}

Ref<IElementVM> CDocParagrapheVM::pclGetMiseEnForme(CXError& erreur) {
    const CVerrouLectureDocument verrou(piGetHistoire());
    IParagrapheDocument* paragraphe = pclGetParagraphe();
    if (!paragraphe) return pclCreeEnErreur<CDocMiseEnFormeVM>(erreur, EErreur::MiseEnFormeIndisponible);
    // A reference into the target, so that the assignment below keeps the object for the next
    // call. The object returned with an error above is never kept, so a failed call does not spoil
    // a later one.
    Ref<IElementVM>& objet = Cible().miseEnForme;
    if (!objet) objet = pclCreeDocMiseEnFormeVM(CCibleFormat(piGetHistoire(), paragraphe));
    return objet;
}

Ref<IElementVM> CDocParagrapheVM::pclGetDocMiseEnPage(CXError& erreur) {
    const CVerrouLectureDocument verrou(piGetHistoire());
    IParagrapheDocument* paragraphe = pclGetParagraphe();
    if (!paragraphe) return pclCreeEnErreur<CDocMiseEnPageVM>(erreur, EErreur::MiseEnPageIndisponible);
    Ref<IElementVM>& objet = Cible().miseEnPage;
    if (!objet) objet = pclCreeDocMiseEnPageVM(CCibleFormat(piGetHistoire(), paragraphe));
    return objet;
}

Ref<IElementVM> CDocParagrapheVM::pclGetNumerotation() {
    const CVerrouLectureDocument verrou(piGetHistoire());
    IParagrapheDocument* paragraphe = pclGetParagraphe();
    // There is no error to report here: a table or a missing paragraph gets an unattached object,
    // which is not kept.
    if (!paragraphe) return Cree<CDocParagrapheNumerotationVM>();
    Ref<IElementVM>& objet = Cible().numerotation;
    if (!objet) objet = Cree<CDocParagrapheNumerotationVM>(*piGetHistoire(), *paragraphe);
    return objet;
}

Ref<IElementVM> CDocParagrapheVM::pclGetSection() const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    const CElementOOXML* bloc = pclGetBloc();
    // The section is looked up from the block each time, so it also works for a table. An
    // unattached object answers when there is none.
    CElementW_sectPr* section = bloc ? pclSectionDe(*bloc) : nullptr;
    return section ? pclCreeAttache<CDocSectionVM>(piGetHistoire(), *section) : Cree<CDocSectionVM>();
}

Ref<IElementVM> CDocParagrapheVM::pclGetTableau(CXError& erreur) {
    const CVerrouLectureDocument verrou(piGetHistoire());
    ITableauDocument* tableau = Contexte().tableau;
    if (!tableau) return pclCreeEnErreur<CDocTableauVM>(erreur, EErreur::ParagrapheHorsTableau);
    Ref<IElementVM>& objet = Cible().tableau;
    // The kept object is reused only while it stands for the innermost table found now. An edit
    // can put the paragraph in another table, and the old object would then answer for the wrong
    // one.
    if (!objet || pclObjetDe<CDocTableauVM>(objet.get())->pclGetTableau() != tableau)
        objet = pclCreeAttache<CDocTableauVM>(piGetHistoire(), tableau);
    return objet;
}

Ref<IElementVM> CDocParagrapheVM::pclGetCellule(CXError& erreur) const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    return pclCreeDocCelluleVM(piGetHistoire(), Contexte(), erreur);
}

Ref<CDocElementVM> CDocParagrapheVM::pclGetElement() const {
    IDocument* histoire = piGetHistoire();
    if (!histoire) return Cree<CDocElementVM>();
    const CVerrouLectureDocument verrou(histoire);
    // Asked first, because the block of a story inside a text box would otherwise answer with its
    // own element instead of the text box's.
    if (Ref<CDocElementVM> zoneTexte = pclElementDeZoneTexte(*histoire)) return zoneTexte;
    return pclCreeDocElementVM(*histoire, pclGetBloc());
}

Ref<ICollectionVM> CDocParagrapheVM::pclGetElements() const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    const STContextePosition contexte = Contexte();
    std::vector<STFormatSegment> segments;
    // The paragraph's start is passed along so that the segments are placed within the story and
    // not from 0. A table leaves the list empty.
    if (contexte.paragraphe) segments = ArbreSegments(*contexte.paragraphe, contexte.debutParagraphe);
    return Cree<CTableauVMElementsParagraphe>(piGetHistoire(), segments);
}

}  // namespace zo
