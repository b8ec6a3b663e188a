// runtime/streams/provider_stream.h: the read-only stream over a file that the host delivers.
#pragma once

#include <string_view>

#include "abi/host_files.h"
#include "runtime/errors/message_ids.h"
#include "runtime/streams/stream_base.h"

namespace zo {

class CFluxLectureFournisseur final : public CXStreamBase {
public:
    explicit CFluxLectureFournisseur(Ref<IFichierFourni> fichier) : m_fichier(std::move(fichier)) {}

    /// Refuses any access that writes.
    bool bOuvre(std::u16string_view nom, EAcces acces, EPartage partage, EDisposition disposition,
                uint32_t drapeaux = 0, bool* pbCree = nullptr) override;
    bool bRouvre(EAcces acces, EPartage partage, EDisposition disposition, uint32_t drapeaux) override;
    bool Ferme() override { return m_fichier->vbFerme(GetErreur()); }

    bool bLit(std::span<uint8_t> tampon, size_t* pnLus = nullptr) override {
        return m_fichier->vbLit(GetErreur(), tampon, pnLus);
    }
    bool bPositionne(int64_t decalage, EOrigine origine = EOrigine::Debut) override {
        return m_fichier->vbPositionne(GetErreur(), decalage, origine);
    }
    int64_t nGetTaille() override { return m_fichier->vnGetTaille(GetErreur()); }
    int64_t nGetPosition() override { return m_fichier->vnGetPosition(GetErreur()); }
    std::u16string_view sGetChemin() const override { return m_fichier->vsGetNom(); }
    bool bEstOuvert() const override { return m_fichier->vbEstOuvert(); }
    EAcces eGetAcces() const override { return EAcces::Lecture; }

    bool bEcrit(Octets, size_t* = nullptr) override { return bRefuseEcriture(); }
    bool bEcritA(uint64_t, Octets, size_t* = nullptr) override { return bRefuseEcriture(); }
    bool bSetFin(int64_t, bool = false) override { return bRefuseEcriture(); }
    bool bEtend(uint64_t) override { return bRefuseEcriture(); }

private:
    bool bRefuseEcriture();
    bool bAccepte(EAcces acces, std::u16string_view nom);
    /// Always false.
    bool bRefuse(EMessage message, std::u16string_view nom) noexcept;

    Ref<IFichierFourni> m_fichier;
};

}  // namespace zo
