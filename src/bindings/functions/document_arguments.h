// bindings/functions/document_arguments.h: the ways in which an argument names a document, or a part of one.
#pragma once

#include "bindings/frame.h"
#include "document/objects/document_vm.h"
#include "document/objects/text/fragment.h"

namespace zo::liaison {

inline constexpr MotType kPorteur = Interface(EGenreInterface::PorteurDocument);
inline constexpr MotType kDocument = Objet(ETypeUtilise::Document);
inline constexpr MotType kFragment = Objet(ETypeUtilise::DocFragment);
inline constexpr MotType kElement = Objet(ETypeUtilise::DocElement);

/// The flags of most functions on documents.
inline constexpr uint64_t kDrapeauxDocument = 0x4A081C3238000;

/// A holder, a control, a Document or a fragment. The call is cancelled unless the story has a document.
struct STHistoireNommee {
    Ref<CDocument> document;
    Ref<IDocument> histoire;
    std::optional<STEtendue> etendue;  ///< Of a fragment.
    bool bArriere = false;             ///< The fragment runs backwards: it is anchored at the end of `etendue`.

    static std::optional<STHistoireNommee> Resout(const STAppelFonction& appel, IModeleVM* interface) {
        auto* porteur = dynamic_cast<IPorteurDocument*>(interface);
        if (interface && !porteur) SignaleAutreClasse(appel, interface);
        return porteur ? De(Ref<IDocument>::Adopte(porteur->vpiGetDocument())) : std::nullopt;
    }
    static std::optional<STHistoireNommee> Resout(const STAppelFonction& appel, IParametreVM* parametre) {
        const auto controle = pclGetObjetControleParametre<IControleDocument>(appel, *parametre);
        return controle ? De(Ref<IDocument>::Adopte(controle->vpiGetDocument())) : std::nullopt;
    }
    /// A Document or a fragment, as the argument's word says: the one given in place of the other is an object of
    /// another class, refused as any is, rather than taken for the whole of the document or for a part of it.
    template <MotType Mot>
    static std::optional<STHistoireNommee> ResoutSelon(const STAppelFonction& appel, CObjetVM* objet) {
        if constexpr ((Mot & ~kObjetAppele) == kDocument) {
            const std::optional<CDocumentVM*> entier = LitObjet<CDocumentVM*, Mot>(appel, objet);
            return entier && *entier ? De(Ref<IDocument>(&(*entier)->Document())) : std::nullopt;
        } else {
            static_assert((Mot & ~kObjetAppele) == kFragment, "a story is named by a Document or by a fragment");
            const std::optional<CDocFragmentVM*> fragment = LitObjet<CDocFragmentVM*, Mot>(appel, objet);
            const Ref<CPlageDocument> plage = fragment && *fragment ? (*fragment)->piGetPlage(appel.erreur) : nullptr;
            // A search or a replacement within it takes whole the surrogate pairs that its bounds cut, as it reads
            // them.
            return plage ? De(plage->piGetDocument(), plage->EtendueEntiere(), (*fragment)->nGetLongueur() < 0)
                         : std::nullopt;
        }
    }

private:
    static std::optional<STHistoireNommee> De(Ref<IDocument> histoire, std::optional<STEtendue> etendue = {},
                                              bool bArriere = false) {
        CDocument* document = histoire ? histoire->pclGetDocument() : nullptr;
        if (!document) return std::nullopt;
        return STHistoireNommee{Ref(document), std::move(histoire), etendue, bArriere};
    }
};

}  // namespace zo::liaison
