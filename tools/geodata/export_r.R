# Writes the inputs of make_geodata.py that come from R packages as plain text files
# into the directory given as the only argument. Reads only packaged data:
# maps (county outlines, county labour force, cities), spData (state
# population totals) and rnaturalearthdata (country outlines at 1:50m).
args <- commandArgs(trailingOnly = TRUE)
out <- args[1]
suppressMessages(library(maps))

m <- map("county", fill = TRUE, plot = FALSE)
write.table(data.frame(x = m$x, y = m$y), file.path(out, "county_xy.txt"),
            row.names = FALSE, col.names = FALSE, quote = FALSE, na = "NA")
writeLines(m$names, file.path(out, "county_names.txt"))

e <- new.env()
data("unemp", package = "maps", envir = e)
data("county.fips", package = "maps", envir = e)
data("us.cities", package = "maps", envir = e)
write.table(e$unemp[, c("fips", "pop")], file.path(out, "county_pop.txt"),
            row.names = FALSE, col.names = FALSE, quote = FALSE, sep = "\t")
write.table(e$county.fips[, c("fips", "polyname")], file.path(out, "county_fips.txt"),
            row.names = FALSE, col.names = FALSE, quote = FALSE, sep = "\t")
write.table(e$us.cities[, c("country.etc", "pop", "lat", "long")], file.path(out, "cities.txt"),
            row.names = FALSE, col.names = FALSE, quote = FALSE, sep = "\t")

s <- new.env()
totals <- NULL
for (set in c("us_states", "alaska", "hawaii")) {
  data(list = set, package = "spData", envir = s)
  d <- as.data.frame(s[[set]])
  totals <- rbind(totals, d[, c("NAME", "total_pop_15")])
}
write.table(totals, file.path(out, "state_pop.txt"),
            row.names = FALSE, col.names = FALSE, quote = FALSE, sep = "\t")

# Natural Earth 1:50m country outlines, for islands that DCW does not draw:
# one line "ring <iso_a2> <adm0_a3>" per outer ring, then its points.
suppressMessages(library(sp))
n <- new.env()
data("countries50", package = "rnaturalearthdata", envir = n)
ne <- n$countries50
con <- file(file.path(out, "ne_countries.txt"), "w")
for (i in seq_along(ne@polygons)) {
  for (ring in ne@polygons[[i]]@Polygons) {
    if (ring@hole) next
    writeLines(sprintf("ring %s %s", ne@data$iso_a2[i], ne@data$adm0_a3[i]), con)
    xy <- ring@coords
    writeLines(sprintf("%.6f %.6f", xy[, 1], xy[, 2]), con)
  }
}
close(con)
