// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_SERVICE_ADDRESSES_H
#define KOVA_CORE_SERVICE_ADDRESSES_H

// The public services' addresses, kept here once because two libraries need
// them: the settings use them as the defaults of the operator's address
// settings, and each network client falls back on its own when built without
// one.
namespace service_addresses
{
  // PSK Reporter's upload host (the port is fixed).
  inline constexpr char psk_reporter_host[] = "report.pskreporter.info";
  // WSPRnet's scheme and host, without a trailing "/".
  inline constexpr char wsprnet_base_url[] = "http://wsprnet.org";
  // eQSL's scheme and host, without a trailing "/".
  inline constexpr char eqsl_base_url[] = "https://www.eqsl.cc";
  // The DX-cluster web spotting service's scheme and host, without a
  // trailing "/"; its page "SendSpot.aspx" takes the spots.
  inline constexpr char dx_spot_base_url[] = "http://www.dxsummit.fi";
  // The program's own web site.
  inline constexpr char web_site_url[] = "https://kova-radio.org";
}

#endif
