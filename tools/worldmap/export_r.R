# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the Natural Earth map units of rnaturalearthdata as plain text into
# the directory given as the only argument, one file per scale
# ("units110.txt", "units50.txt"), for make_worldmap.py:
#   unit <name>              a map unit (feature), in the data's order
#   ring <hole> <n>          one of its rings (hole 0 or 1), then n lines
#   <longitude> <latitude>   in degrees, seven decimals
# and "version.txt" with the data package's version.
args <- commandArgs(trailingOnly = TRUE)
out <- args[1]
suppressMessages(library(sp))
n <- new.env()
for (scale in c("110", "50")) {
  set <- paste0("map_units", scale)
  data(list = set, package = "rnaturalearthdata", envir = n)
  m <- n[[set]]
  con <- file(file.path(out, paste0("units", scale, ".txt")), "w", encoding = "UTF-8")
  for (i in seq_along(m@polygons)) {
    writeLines(paste("unit", enc2utf8(as.character(m@data$name[i]))), con)
    for (ring in m@polygons[[i]]@Polygons) {
      xy <- ring@coords
      writeLines(sprintf("ring %d %d", as.integer(ring@hole), nrow(xy)), con)
      writeLines(sprintf("%.7f %.7f", xy[, 1], xy[, 2]), con)
    }
  }
  close(con)
}
writeLines(as.character(packageVersion("rnaturalearthdata")), file.path(out, "version.txt"))
