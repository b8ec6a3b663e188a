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
    static std::optional<STHistoireNommee> Resout(const STAppelFonction& appel, CObjetVM* objet) {
        if (const auto* entier = dynamic_cast<CDocumentVM*>(objet)) return De(Ref<IDocument>(&entier->Document()));
        const auto* fragment = dynamic_cast<CDocFragmentVM*>(objet);
        if (objet && !fragment) SignaleAutreClasse(appel, objet);
        const Ref<CPlageDocument> plage = fragment ? fragment->piGetPlage(appel.erreur) : nullptr;
        // A search or a replacement within it takes whole the surrogate pairs that its bounds cut, as it reads them.
        return plage ? De(plage->piGetDocument(), plage->EtendueEntiere(), fragment->nGetLongueur() < 0) : std::nullopt;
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
