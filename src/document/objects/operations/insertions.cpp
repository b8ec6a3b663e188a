// document/objects/operations/insertions.cpp: each kind of content through its own edit.
#include "document/objects/operations/insertions.h"

#include "document/document.h"
#include "document/editing/rich_text.h"
#include "document/objects/text/element.h"
#include "document/objects/text/paragraph.h"
#include "graphics/images/image_holder.h"
#include "graphics/painting/painter_access.h"
#include "ooxml/package/package.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

Ref<IImagePNT> piImageDe(const CValeurVM& valeur, IChargeurImage* chargeur) {
    CImage porteur;
    if (const CImage* image = valeur.pObjet<CImage>())
        porteur = *image;
    else if (valeur.bEstTexte())
        porteur.SetNom(valeur.sEnChaine());
    else
        porteur.SetOctets(valeur.EnBuffer());
    const Ref<IImagePNT> dessin = piCreeImage();
    return dessin && dessin->vbChargeValeur(chargeur, porteur, nullptr) ? dessin : nullptr;
}

/// From 0. A story that an edit has taken away (a header that its section gave up) takes nothing: the fragment is then
/// over no range, as when an edit fails, rather than over a story that no longer holds what it says it inserted.
Ref<CDocFragmentVM> pclInsere(IDocument& histoire, int64_t position, const Insertion& insertion) {
    const CVerrouEcritureDocument verrou(histoire);
    if (!histoire.piGetRacineHistoire()) return Cree<CDocFragmentVM>(nullptr);
    const CPorteeGroupe groupe(histoire);
    const auto bornee = static_cast<int32_t>(std::clamp<int64_t>(position, -1, INT32_MAX));
    return Cree<CDocFragmentVM>(insertion(TexteRicheDe(histoire), bornee));
}

}  // namespace

Insertion InsertionDeTexte(std::u16string_view texte) {
    return [texte](CTexteRiche& cible, int32_t position) { return cible.pclRemplaceTexte(texte, position, 0); };
}

Insertion InsertionDeDocument(CDocument& source) {
    // Copied before the story that takes it is held: a writer of the source may be waiting to read that story.
    return [copie = CTexteRiche::pclCopieHistoire(source)](CTexteRiche& cible, int32_t position) {
        return copie ? cible.pclInsereContenu(*copie->pclGetObjetPaquet(), position) : nullptr;
    };
}

Insertion InsertionDeParagraphe(const CDocParagrapheVM& source) {
    return [&source](CTexteRiche& cible, int32_t position) {
        const CVerrouLectureDocument verrou(source.piGetHistoire());
        CElementOOXML* bloc = source.pclGetBloc();
        return bloc ? cible.pclInsereBloc(*bloc, position) : nullptr;
    };
}

Insertion InsertionDePlage(const CPlageDocument& source) {
    return [copie = CTexteRiche::pclCopiePlage(source)](CTexteRiche& cible, int32_t position) {
        return copie ? cible.pclInsereContenu(*copie->pclGetObjetPaquet(), position) : nullptr;
    };
}

Insertion InsertionDeTableau(int32_t colonnes, int32_t lignes) {
    return [=](CTexteRiche& cible, int32_t position) {
        return cible.EnregistreCommandeTableau(position, colonnes, lignes);
    };
}

Insertion InsertionDElement(const CDocElementVM& source) {
    return [contenu = source.pclGetContenu()](CTexteRiche& cible, int32_t position) {
        return contenu ? cible.pclInsereElement(*contenu, position) : nullptr;
    };
}

Insertion InsertionDImage(const CValeurVM& source, IChargeurImage* chargeur) {
    return [image = piImageDe(source, chargeur)](CTexteRiche& cible, int32_t position) {
        return image ? cible.pclInsereImage(*image, position) : nullptr;
    };
}

Ref<CDocFragmentVM> pclInsereA(IDocument& histoire, int32_t position, const Insertion& insertion) {
    return pclInsere(histoire, int64_t{position} - 1, insertion);
}

Ref<CDocFragmentVM> pclInsereALaPlaceDe(CDocFragmentVM& fragment, const Insertion& insertion, CXError& erreur) {
    const Ref<CPlageDocument> plage = fragment.piGetPlage(erreur);
    if (!plage) return nullptr;
    IDocument& histoire = *plage->piGetHistoire();
    const CVerrouEcritureDocument verrou(histoire);
    const CPorteeGroupe groupe(histoire);
    // What the range cannot give up stays, and the content still goes in at its start.
    CXError sansEffacement;
    fragment.SetTexte({}, sansEffacement);
    return pclInsere(histoire, plage->Etendue().debut, insertion);
}

Ref<CDocFragmentVM> pclInsereApres(const CDocFragmentVM& fragment, const Insertion& insertion, CXError& erreur) {
    const Ref<CPlageDocument> plage = fragment.piGetPlage(erreur);
    if (!plage) return nullptr;
    IDocument& histoire = *plage->piGetHistoire();
    const CVerrouEcritureDocument verrou(histoire);
    const uint32_t fin = plage->Etendue().fin;
    return pclInsere(histoire, fin < histoire.pclGetRacine().nGetLongueur() ? int64_t{fin} : -1, insertion);
}

}  // namespace zo
