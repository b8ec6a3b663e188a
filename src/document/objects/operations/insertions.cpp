// document/objects/operations/insertions.cpp: each kind of content through its own edit.
#include "document/objects/operations/insertions.h"

#include "document/document.h"
#include "document/editing/rich_text.h"
#include "document/objects/text/element.h"
#include "document/objects/text/paragraph.h"
#include "graphics/images/image_holder.h"
#include "graphics/painting/painter_access.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/tables/table.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

/// Null when the value gives no picture that can be read, with the reason in `refus`: the host's, as for a file that is
/// not there.
Ref<IImagePNT> piImageDe(const CValeurVM& valeur, IChargeurImage* chargeur, CXError& refus) {
    CImage porteur;
    if (const CImage* image = valeur.pObjet<CImage>())
        porteur = *image;
    else if (valeur.bEstTexte())
        porteur.SetNom(valeur.sEnChaine());
    else
        porteur.SetOctets(valeur.EnBuffer());
    const Ref<IImagePNT> dessin = piCreeImage();
    const auto charge = [&](CXError* erreur) {
        const bool bCharge = dessin->vbChargeValeur(chargeur, porteur, erreur);
        if (!bCharge && erreur) refus.Copie(*erreur);
        return bCharge;
    };
    if (dessin && bOperationImage(charge)) return dessin;
    if (!refus.bEnErreur()) refus.SetErreur(EErreur::OperationImpossible);
    return nullptr;
}

/// Whether content can go at a position counted from 0, negative for the end; the caller holds the write lock. A story
/// that an edit has taken away (a header that its section gave up) takes nothing, and nothing can follow a story's last
/// paragraph mark: either would insert nothing, and is refused rather than answered as though the content had gone in.
bool bAdmetInsertion(IDocument& histoire, int64_t position, CXError& erreur) {
    if (!histoire.piGetRacineHistoire()) {
        erreur.SetErreur(EErreur::ObjetNonAttache);
        return false;
    }
    if (position >= histoire.pclGetRacine().nGetLongueur()) {
        erreur.SetErreur(EErreur::OperationImpossible);
        return false;
    }
    return true;
}

/// From 0.
Ref<CDocFragmentVM> pclInsere(IDocument& histoire, int64_t position, const Insertion& insertion, CXError& erreur) {
    const CVerrouEcritureDocument verrou(histoire);
    if (!bAdmetInsertion(histoire, position, erreur)) return nullptr;
    const CPorteeGroupe groupe(histoire);
    const auto bornee = static_cast<int32_t>(std::clamp<int64_t>(position, -1, INT32_MAX));
    CXError refus;
    Ref<CPlageDocument> insere = insertion(TexteRicheDe(histoire), bornee, refus);
    if (!refus.bEnErreur()) return Cree<CDocFragmentVM>(std::move(insere));
    erreur.Copie(refus);
    return nullptr;
}

/// The first table among the blocks, or the first paragraph, that of a cell included.
CElementOOXML* pclPremierBloc(const CElementOOXML& parent, bool bTableau) {
    for (const ElementPossede& possede : parent.Enfants()) {
        CElementOOXML& enfant = *possede;
        if (bTableau ? enfant.pclEn<CElementW_tbl>() != nullptr : enfant.pclEn<CElementW_p>() != nullptr)
            return &enfant;
        if (CElementOOXML* dedans = bTableau ? nullptr : pclPremierBloc(enfant, false)) return dedans;
    }
    return nullptr;
}

/// A place that the edit refuses, such as the inside of a field's result, takes nothing: refused, as a text there is,
/// rather than answered with a fragment over nothing.
Ref<CPlageDocument> pclAdmise(Ref<CPlageDocument> insere, CXError& erreur) {
    if (!insere) erreur.SetErreur(EErreur::OperationImpossible);
    return insere;
}

/// A source that could not be copied, a paragraph, a fragment or an element of a story that an edit has taken away, or
/// an element removed from its story, gives nothing to insert: refused, as such a story is as a target.
Ref<CPlageDocument> pclSansCopie(CXError& erreur) {
    erreur.SetErreur(EErreur::ObjetNonAttache);
    return nullptr;
}

}  // namespace

Insertion InsertionDeTexte(std::u16string_view texte) {
    return [texte](CTexteRiche& cible, int32_t position, CXError& erreur) -> Ref<CPlageDocument> {
        // A place that the edit refuses, such as the inside of a field's result, takes nothing: refused, as the text of
        // a fragment there is. An empty text has nothing to refuse.
        if (texte.empty()) return cible.pclRemplaceTexte(texte, position, 0);
        const std::optional<STEtendue> insere = cible.Remplace(texte, cible.nResoutPosition(position), 0, 0);
        if (!insere) erreur.SetErreur(EErreur::OperationImpossible);
        return insere ? pclCreePlageDocument(cible.piGetHistoire(), *insere) : nullptr;
    };
}

Insertion InsertionDeDocument(CDocument& source) {
    // Copied before the story that takes it is held: a writer of the source may be waiting to read that story. One
    // that holds no story, as after a load that failed, gives nothing to copy.
    return [copie = CTexteRiche::pclCopieHistoire(source)](CTexteRiche& cible, int32_t position, CXError& erreur) {
        return copie ? pclAdmise(cible.pclInsereContenu(*copie->pclGetObjetPaquet(), position), erreur)
                     : pclSansCopie(erreur);
    };
}

Insertion InsertionDeParagraphe(const CDocParagrapheVM& source) {
    // Copied before the story that takes it is held, as a document is, with what it uses: the copy of a paragraph in a
    // cell holds its table, around the paragraph that is inserted.
    Ref<IPaquetDocx> copie;
    bool bTableau = false;
    if (IDocument* histoire = source.piGetHistoire()) {
        const CVerrouLectureDocument verrou(histoire);
        if (const CElementOOXML* bloc = source.pclGetBloc()) {
            bTableau = bloc->pclEn<CElementW_tbl>() != nullptr;
            const int32_t debut = source.nGetDebut();
            const auto etendue =
                STEtendue{static_cast<uint32_t>(debut - 1), static_cast<uint32_t>(source.nGetFin() - 1)};
            copie = CTexteRiche::pclCopiePlage(*pclCreePlageDocument(histoire, etendue));
        }
    }
    return [copie, bTableau](CTexteRiche& cible, int32_t position, CXError& erreur) -> Ref<CPlageDocument> {
        const IConteneurHistoire* corps =
            copie ? CRacineHistoire(*copie->pclGetObjetPaquet()).pclGetHistoire() : nullptr;
        CElementOOXML* bloc = corps ? pclPremierBloc(corps->Blocs(), bTableau) : nullptr;
        return bloc ? pclAdmise(cible.pclInsereBloc(*bloc, position), erreur) : pclSansCopie(erreur);
    };
}

Insertion InsertionDePlage(const CPlageDocument& source) {
    return [copie = CTexteRiche::pclCopiePlage(source)](CTexteRiche& cible, int32_t position, CXError& erreur) {
        return copie ? pclAdmise(cible.pclInsereContenu(*copie->pclGetObjetPaquet(), position), erreur)
                     : pclSansCopie(erreur);
    };
}

Insertion InsertionDeTableau(int32_t colonnes, int32_t lignes) {
    return [=](CTexteRiche& cible, int32_t position, CXError& erreur) {
        return pclAdmise(cible.EnregistreCommandeTableau(position, colonnes, lignes), erreur);
    };
}

Insertion InsertionDElement(const CDocElementVM& source) {
    IDocument* histoire = source.piGetHistoire();
    Ref<CContenuDetache> contenu = source.pclGetContenu();
    // One that content of its own cannot hold whole, such as a link or a field whose result holds a drawing that the
    // text model keeps as it was read, is copied as the span of its story that it covers, which holds all of it. A span
    // of no character would insert nothing.
    Ref<IPaquetDocx> copie;
    const std::optional<STEtendue> etendue = contenu ? std::nullopt : source.EtendueCouverte();
    if (etendue && !etendue->bVide()) copie = CTexteRiche::pclCopiePlage(*pclCreePlageDocument(histoire, *etendue));
    return [contenu = std::move(contenu), copie = std::move(copie), bDisparu = source.bADisparu(),
            bDansUneHistoire = histoire != nullptr](CTexteRiche& cible, int32_t position,
                                                    CXError& erreur) -> Ref<CPlageDocument> {
        if (contenu) return pclAdmise(cible.pclInsereElement(*contenu, position), erreur);
        if (copie) return pclAdmise(cible.pclInsereContenu(*copie->pclGetObjetPaquet(), position), erreur);
        // One that has gone from its story, as a paragraph of a story taken away has, has nothing left to copy.
        if (bDisparu) return pclSansCopie(erreur);
        // One of a story that gives no copy, such as a block, inserts nothing: refused, rather than answered with a
        // fragment over nothing. One that was never given content is answered, and changes nothing.
        if (bDansUneHistoire) erreur.SetErreur(EErreur::OperationImpossible);
        return nullptr;
    };
}

Insertion InsertionDImage(const CValeurVM& source, IChargeurImage* chargeur) {
    CXError refus;
    Ref<IImagePNT> image = piImageDe(source, chargeur, refus);
    return [image = std::move(image), refus](CTexteRiche& cible, int32_t position,
                                             CXError& erreur) -> Ref<CPlageDocument> {
        if (image) return pclAdmise(cible.pclInsereImage(*image, position), erreur);
        // A value that gives no picture has nothing to insert: refused, rather than answered with a fragment over
        // nothing.
        erreur.Copie(refus);
        return nullptr;
    };
}

Ref<CDocFragmentVM> pclInsereA(IDocument& histoire, int32_t position, const Insertion& insertion, CXError& erreur) {
    return pclInsere(histoire, int64_t{position} - 1, insertion, erreur);
}

Ref<CDocFragmentVM> pclInsereALaPlaceDe(CDocFragmentVM& fragment, const Insertion& insertion, CXError& erreur) {
    const Ref<CPlageDocument> plage = fragment.piGetPlage(erreur);
    if (!plage) return nullptr;
    IDocument& histoire = *plage->piGetHistoire();
    const CVerrouEcritureDocument verrou(histoire);
    // Refused before the range's content goes, when its start has no place for the new one.
    if (!bAdmetInsertion(histoire, plage->Etendue().debut, erreur)) return nullptr;
    CPorteeGroupe groupe(histoire);
    // What the range cannot give up stays, and the content still goes in at its start.
    CXError sansEffacement;
    fragment.SetTexte({}, sansEffacement);
    Ref<CDocFragmentVM> insere = pclInsere(histoire, plage->Etendue().debut, insertion, erreur);
    // Refused, the content leaves the range as it found it, rather than emptied for nothing.
    if (!insere) groupe.Abandonne();
    return insere;
}

Ref<CDocFragmentVM> pclInsereApres(const CDocFragmentVM& fragment, const Insertion& insertion, CXError& erreur) {
    const Ref<CPlageDocument> plage = fragment.piGetPlage(erreur);
    if (!plage) return nullptr;
    IDocument& histoire = *plage->piGetHistoire();
    const CVerrouEcritureDocument verrou(histoire);
    const uint32_t fin = plage->Etendue().fin;
    return pclInsere(histoire, fin < histoire.pclGetRacine().nGetLongueur() ? int64_t{fin} : -1, insertion, erreur);
}

}  // namespace zo
