#include "reference/relations.h"

void addrel(RelationList &relations, std::string_view code, std::string_view related)
{
    relations.push_back(relation{std::string(code), std::string(related)});
}

void loadrelations(RelationList &relations)
{
    addrel(relations, "AEI", "AIE,EAI,EIA");
    addrel(relations, "AEK", "AEP,AEI,AES");
    addrel(relations, "AEP", "APE,EAP,EPA,AEI,AES,AEK");
    addrel(relations, "AIE", "AEI,IEA");
    addrel(relations, "AIK", "AIP,AIS,AIE");
    addrel(relations, "AIP", "API,IPA,AIS,AIE");
    addrel(relations, "AIS", "ASI,IAS,ISA");
    addrel(relations, "AKE", "AEK,ASE,AES");
    addrel(relations, "AKI", "ASE,AES");
    addrel(relations, "AKP", "A");
    addrel(relations, "AKS", "ASK,ASE,AES");
    addrel(relations, "APE", "AEP,PAE,PEA");
    addrel(relations, "API", "AIP,PAI,APS,APE");
    addrel(relations, "APK", "API,IPA,AIS,AIE");
    addrel(relations, "APS", "ASP,PAS");
    addrel(relations, "ASE", "AES");
    addrel(relations, "ASI", "AIS,SAI,SIA");
    addrel(relations, "ASK", "AKS,SAK,SKA,ASP");
    addrel(relations, "ASP", "APS,ASI,ASE,ASK");
    addrel(relations, "EAI", "EIA,AEI");
    addrel(relations, "EAK", "AEK,EAP,EAI,EAS");
    addrel(relations, "EAP", "EPA,AEP,EAI,EAS");
    addrel(relations, "EAS", "ESA");
    addrel(relations, "EIA", "EAI,IEA,EIP,EIS,EIK");
    addrel(relations, "EIK", "EKI,IEK,EIP,EIA,EIS");
    addrel(relations, "EIP", "EPI");
    addrel(relations, "EIS", "ESI");
    addrel(relations, "EKA", "EKP,EKI,EKS");
    addrel(relations, "EKI", "EIK,KEI,EKP,EKS");
    addrel(relations, "EKP", "KEP,EKI,EKS");
    addrel(relations, "EKS", "ESK");
    addrel(relations, "EPA", "EAP,PEA,EPI,EPS");
    addrel(relations, "EPI", "EIP");
    addrel(relations, "EPK", "EKP,PEK,EPI,EPA,EPS");
    addrel(relations, "EPS", "ESP");
    addrel(relations, "ESA", "EAS");
    addrel(relations, "ESI", "EIS");
    addrel(relations, "ESK", "EKS");
    addrel(relations, "ESP", "EPS");
    addrel(relations, "IAE", "IEA,AIE,AEI");
    addrel(relations, "IAK", "I");
    addrel(relations, "IAP", "IPA,AIP,API,PAI,IAS");
    addrel(relations, "IAS", "ISA,AIS,ASI");
    addrel(relations, "IEA", "EIA,EAI");
    addrel(relations, "IEK", "EIK,EKI");
    addrel(relations, "IEP", "IPE");
    addrel(relations, "IES", "ISE");
    addrel(relations, "IKA", "IKP");
    addrel(relations, "IKE", "IEK,KIE,KEI,IKP");
    addrel(relations, "IKP", "IPK");
    addrel(relations, "IKS", "ISK,KIS,KSI");
    addrel(relations, "IPA", "IPS,IPE,IPK");
    addrel(relations, "IPE", "IEP");
    addrel(relations, "IPS", "ISP");
    addrel(relations, "ISA", "IAS,SIA,SAI");
    addrel(relations, "ISE", "IES");
    addrel(relations, "ISK", "SIK,SKI");
    addrel(relations, "ISP", "IPS");
    addrel(relations, "KAE", "K");
    addrel(relations, "KAI", "K");
    addrel(relations, "KAP", "K");
    addrel(relations, "KAS", "AKS,ASK,SKA,SAK");
    addrel(relations, "KEA", "K");
    addrel(relations, "KEI", "KIE,EKI,KEP,KES");
    addrel(relations, "KEP", "KPE,EKP,KEI,KES");
    addrel(relations, "KES", "KSE");
    addrel(relations, "KIA", "K");
    addrel(relations, "KIE", "KEI,IEK,EKI,EIK");
    addrel(relations, "KIP", "KPI,IKP,IPK,PIK");
    addrel(relations, "KIS", "KSI,ISK,SKI,SIK");
    addrel(relations, "KPA", "K");
    addrel(relations, "KPE", "KEP,PKE");
    addrel(relations, "KPI", "PKI,KPS");
    addrel(relations, "KPS", "KSP");
    addrel(relations, "KSA", "SKA,KSP,KSI,KSE");
    addrel(relations, "KSE", "KES");
    addrel(relations, "KSI", "KIS,KSI,KSE");
    addrel(relations, "KSP", "KPS");
    addrel(relations, "PAE", "PEA,APE,AEP");
    addrel(relations, "PAI", "API,AIP,PAS,PAE");
    addrel(relations, "PAK", "P");
    addrel(relations, "PAS", "APS,ASP,PAI,PAE");
    addrel(relations, "PEA", "PAE,EPA");
    addrel(relations, "PEK", "PSE");
    addrel(relations, "PIA", "PAI,IPA,AIP");
    addrel(relations, "PIK", "PKI,IPK");
    addrel(relations, "PIS", "PSI");
    addrel(relations, "PKA", "P");
    addrel(relations, "PKE", "PEK");
    addrel(relations, "PSA", "PAS,APS,ASP");
    addrel(relations, "SAE", "SEA");
    addrel(relations, "SAI", "SIA,ASI");
    addrel(relations, "SAK", "SKA,ASK,SAI,SAE");
    addrel(relations, "SAP", "ASP,APS,PAS,SAI,SAE,SAK");
    addrel(relations, "SEA", "SAE");
    addrel(relations, "SEI", "SIE");
    addrel(relations, "SEK", "SKE");
    addrel(relations, "SEP", "SPE");
    addrel(relations, "SIA", "SAI,ISA");
    addrel(relations, "SIE", "SEI");
    addrel(relations, "SIK", "SKI,ISK");
    addrel(relations, "SIP", "SPI,ISP");
    addrel(relations, "SKA", "SAK,SKI,SKE");
    addrel(relations, "SKE", "SEK");
    addrel(relations, "SKI", "SIK,KSI,SKA,SKE");
    addrel(relations, "SKP", "SPK,KSP");
    addrel(relations, "SPA", "PAS,SPI,SPE,SPK");
    addrel(relations, "SPE", "SEP");
    addrel(relations, "SPI", "SIP,PSI");
    addrel(relations, "SPK", "PSK");
}

std::string relatedCodes(const RelationList &relations, std::string_view code)
{
    // The whole table is walked: a later entry for the same code wins.
    std::string related;
    for (const relation &entry : relations)
        if (entry.code == code)
            related = entry.related;
    return related;
}

bool listsCode(std::string_view related, std::string_view code)
{
    if (related.size() == 1)
        return code.starts_with(related);
    // Items are three-letter codes between single commas, so a substring match is an item match.
    return !related.empty() && related.find(code) != std::string_view::npos;
}
