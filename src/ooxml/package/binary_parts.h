// ooxml/package/binary_parts.h: the parts that are held as bytes, and written back as they were read.
#pragma once

#include "ooxml/tree/part.h"

namespace zo {

/// Copies share the bytes.
class CPartieBinaire : public CPartieOOXML {
public:
    CXBuffer GetContenuBrut() const override { return m_octets; }
    void SetContenuBrut(CXBuffer octets) { m_octets = std::move(octets); }

    bool bAnalysePartie(const CXBuffer& octets, CXError&, std::u16string_view) override {
        m_octets = octets;
        return true;
    }
    bool bSerialisePartie(CXBuffer& octets, CXError&) const override {
        octets = m_octets;
        return true;
    }

protected:
    using CPartieOOXML::CPartieOOXML;

private:
    CXBuffer m_octets;
};

/// Relating a new one names it, and declares its extension among the content types.
class CPartieDocx_image final : public CElementDecrit<CPartieDocx_image, ETypeElement::PartieImage, CPartieBinaire> {
public:
    CPartieDocx_image() = default;
    CPartieDocx_image(CXBuffer octets, std::u16string_view extensionAvecPoint) : extension(extensionAvecPoint) {
        SetContenuBrut(std::move(octets));
    }

    std::u16string extension;  ///< With its dot.
};

/// Any part of no known kind. That includes a picture that has a content type of its own.
class CPartieDocx_autre final : public CElementDecrit<CPartieDocx_autre, ETypeElement::PartieAutre, CPartieBinaire> {};

}  // namespace zo
