// diagram/links/copied_anchors.cpp: new identifiers for copied anchor points, which the copied links follow.
#include "diagram/links/copied_anchors.h"

#include <unordered_map>

#include "diagram/links/link.h"

namespace zo {

void RenumeroteAncresCopiees(std::span<const Ref<CDiagForme>> copies, EBoutsEtrangers etrangers) {
    std::unordered_map<int64_t, int64_t> nouveaux;
    std::vector<CDiagLien*> liens;
    for (const auto& copie : copies) {
        copie->PourChaqueElement([&](CDiagForme& element) {
            if (CDiagLien* lien = element.vpclCommeLien()) liens.push_back(lien);
            for (const auto& point : element.PointsDAttache()) {
                const int64_t nouveau = CDiagPointDAttache::nNouvelIdentifiant();
                nouveaux.emplace(point->nGetIdentifiant(), nouveau);
                point->SetIdentifiant(nouveau);
            }
        });
    }
    nouveaux.erase(CDiagPointDAttache::kSansIdentifiant);

    for (const CDiagLien* lien : liens) {
        for (CDiagExtremite* extremite : {&lien->Debut(), &lien->Fin()}) {
            // Inside a cloned group the end already holds its point, which settles a tie between equal identifiers.
            if (extremite->bEstAttachee())
                extremite->SetIdentifiant(extremite->pclGetPointDAttache()->nGetIdentifiant());
            else if (const auto trouve = nouveaux.find(extremite->nGetIdentifiant()); trouve != nouveaux.end())
                extremite->SetIdentifiant(trouve->second);
            else if (etrangers == EBoutsEtrangers::Liberes)
                extremite->SetIdentifiant(CDiagPointDAttache::kSansIdentifiant);
        }
    }
}

}  // namespace zo
