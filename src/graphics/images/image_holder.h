// graphics/images/image_holder.h: a picture that a model or a VM value holds, and turns into bytes on demand.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "abi/painting/image.h"
#include "runtime/text/host_string.h"

namespace zo {

/// Something that can give itself as the bytes of a file, as a document does by saving itself.
class ISourceOctets : public IObjetRefCompte {
public:
    virtual bool vbGetOctets(CXBuffer& octets) = 0;

protected:
    ~ISourceOctets() = default;
};

/// Counted, and also usable as a member. A copy shares the bytes and the sources.
class CImage : public CObjetRefCompte<> {
public:
    static constexpr uint32_t kOctetsCharges = 1;
    static constexpr uint32_t kAvecSourceOctets = 16;
    static constexpr uint32_t kAvecSourceSecondaire = 128;

    /// What an owner notes about the picture; the holder only keeps it.
    struct STAnnotations {
        std::array<std::u16string, 4> textes;
        std::array<uint64_t, 5> valeurs = {};
    };

    using RappelChargement = std::function<void(CImage&)>;

    CImage() = default;
    CImage(const CImage&) = default;
    CImage(CImage&&) = default;
    /// Whole or not at all: the copy is made apart, then moved in, which takes no memory.
    CImage& operator=(const CImage& autre);
    CImage& operator=(CImage&&) = default;

    void Copie(const CImage& autre) { *this = autre; }

    /// A path, or a name that a loader understands.
    const std::u16string& sGetNom() const { return m_sNom; }
    void SetNom(std::u16string_view nom) { m_sNom = nom; }

    STAnnotations& Annotations() { return m_annotations; }
    const STAnnotations& Annotations() const { return m_annotations; }

    uint32_t nGetDrapeaux() const;
    bool bEstChargee() const { return m_bChargee; }
    const CXBuffer& GetOctets() const { return m_octets; }
    void SetOctets(CXBuffer octets);

    /// It is expected to set the bytes.
    void SetRappelChargement(RappelChargement rappel) { m_rappel = std::move(rappel); }
    void SetSourceOctets(Ref<ISourceOctets> source) { m_sourceOctets = std::move(source); }
    void SetSourceSecondaire(Ref<ISourceOctets> source) { m_sourceSecondaire = std::move(source); }

    /// A picture of the drawing component.
    const Ref<IImagePNT>& piGetSource() const { return m_source; }
    void SetSource(Ref<IImagePNT> source) { m_source = std::move(source); }

    /// Gets the bytes from the first that gives them: the name, the callback, the two byte sources, the picture.
    /// The name or source that gave them is dropped. Answers whether bytes are held.
    bool bCharge(IChargeurImage* chargeur);

private:
    bool bChargeDepuisNom(IChargeurImage* chargeur);
    bool bChargeParRappel();
    bool bChargeDepuis(Ref<ISourceOctets>& source);
    bool bChargeDepuisDessin(IChargeurImage* chargeur);

    std::u16string m_sNom;
    STAnnotations m_annotations;
    bool m_bChargee = false;
    CXBuffer m_octets;
    RappelChargement m_rappel;
    Ref<ISourceOctets> m_sourceOctets, m_sourceSecondaire;
    Ref<IImagePNT> m_source;
};

}  // namespace zo
