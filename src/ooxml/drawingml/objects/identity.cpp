// ooxml/drawingml/objects/identity.cpp: where ids come from.
#include "ooxml/drawingml/objects/identity.h"

#include <utility>

#include "ooxml/package/package.h"
#include "ooxml/tree/tables.h"

namespace zo {
namespace {

constexpr std::string_view kNomParDefaut = "Image";

constexpr STAttribut kAttributsIdentite[] = {
    Attribut<&CIdentiteDessin::id>("id").SiNonVide(),
    Attribut<&CIdentiteDessin::nom>("name"),
};

}  // namespace

const STSchema CIdentiteDessin::kSchema{.attributs = kAttributsIdentite};

void CIdentiteDessin::vCreeContenuParDefaut() {
    // Far from the small numbers that files use.
    static std::atomic<uint32_t> prochain{1'000'000'000};
    id = std::to_string(prochain++);
    nom = kNomParDefaut;
}

void CElementWp_docPr::RenouvelleIdentifiant() {
    if (CPaquetDocx* paquet = pclGetPaquet())
        id = std::to_string(paquet->IdentifiantsDessin().NouvelIdentifiantDessin());
}

void CElementWp_docPr::vCreeContenuParDefaut() {
    if (!pclGetPaquet()) return;
    RenouvelleIdentifiant();
    nom = kNomParDefaut;
}

void CElementWp_docPr::vApresLecture() {
    CPaquetDocx* paquet = pclGetPaquet();
    if (id.empty() || !paquet) return;
    // "7a" would otherwise take the 7 of another drawing, which would then be given a new id on a plain open and save.
    const std::optional<int64_t> numero = LitEntierSeul(id);
    if (!numero || !std::in_range<uint32_t>(*numero) ||
        !paquet->IdentifiantsDessin().bReserve(static_cast<uint32_t>(*numero)))
        RenouvelleIdentifiant();
}

}  // namespace zo
